// The bridge to the phone host: messages the host sends (`platform_listener`), the
// commands the client sends it, what the host reported, and the account callbacks.
// The transport is a HostBackend: the phone bridges or the desktop console (tests use a
// recorder of their own).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scheduler.h"
#include "platform/core/value.h"
#include "src/app/platform_tool.h"

namespace app {

// One host transport. Every call answers whether the host accepted it.
class HostBackend {
public:
    virtual ~HostBackend() = default;
    // "ios", "android", or anything else for the desktop ("windows").
    virtual std::string platformName() const = 0;
    virtual bool setPlatfromListener(std::function<void(const std::string&)> listener) = 0;
    virtual bool callPlatformFunc(const plat::Value& command) = 0;
    virtual bool showToast(const std::string& msg, int seconds) = 0;
    virtual bool showActivityIndicator(const std::string& msg, int delaySeconds) = 0;
    virtual bool hideActivityIndicator() = 0;
    virtual bool openURL(const std::string& url) = 0;
    virtual std::optional<int> getNetState() = 0;
    virtual std::optional<std::string> getConfigString(const std::string& key) = 0;
};

// The desktop build: commands go to the console, nothing answers, and the configuration
// strings come from the settings ("version" is "1.0" unless a setting says otherwise).
class DesktopHostBackend : public HostBackend {
public:
    explicit DesktopHostBackend(std::function<std::optional<std::string>(const std::string&)> setting = {});
    std::string platformName() const override { return "windows"; }
    bool setPlatfromListener(std::function<void(const std::string&)>) override { return true; }
    bool callPlatformFunc(const plat::Value& command) override;
    bool showToast(const std::string& msg, int seconds) override;
    bool showActivityIndicator(const std::string& msg, int) override;
    bool hideActivityIndicator() override { return true; }
    bool openURL(const std::string& url) override;
    std::optional<int> getNetState() override { return 2; }
    std::optional<std::string> getConfigString(const std::string& key) override;

private:
    std::function<std::optional<std::string>(const std::string&)> mSetting;
};

// Data-submission kinds and platform ids the host knows.
inline constexpr int PLATFORM_TEST_ID = 888;
inline constexpr int PLATFORM_GOOGLE_ID = 1001;
inline constexpr int TYPE_SELECT_SERVER = 1, TYPE_CREATOR_ROLE = 2, TYPE_ENTER_GAME = 3,
                     TYPE_LEVEL_UP = 4, TYPE_PAY = 5, TYPE_EXIT_GAME = 6;

// The full bridge behind `PlatformTool`: one per run. The account callback slots are the
// base interface's; the host's messages run them.
class HostBridge : public PlatformBridge {
public:
    using FnText = std::function<void(const std::optional<std::string>&)>;

    explicit HostBridge(std::shared_ptr<HostBackend> backend = {});
    // Installs the transport (the default is the desktop console).
    void setBackend(std::shared_ptr<HostBackend> backend);
    HostBackend& backend();
    bool isDesktop();
    PlatformKind platform() const override;

    // --- Host to client ---
    void platform_listener(const std::string& message);
    void onStopRecordLua(const std::string& filepath, double time, const std::string& ext);
    void onVoiceUploadSucc(const std::string& url, const std::string& ext);
    void onPlayVoiceFinish(const plat::Value& result);

    // --- Client to host ---
    void setPlatfromListener() override;
    void callListener(const std::string& params) { platform_listener(params); }
    // Anything but a record is ignored.
    void callPlatformFunc(const plat::Value& params);
    void showMsg(const std::optional<std::string>& msg, double delay = 3);
    // params: msg (default "请稍候"), delay seconds (default 10), outtime (callback).
    void showWaiting(const plat::Value& params);
    void hideWaiting();
    bool isWaiting() const { return mWaiting; }
    void openURL(const std::string& url);
    int getNetState();
    std::string getConfigString(const std::string& key);

    void doSdkLogin();
    void doSdkReLogin() override;
    void doSubmitExtendData(int subType = 0);
    void doSdkPay(const plat::Value& goodsName, const plat::Value& price, const plat::Value& number);
    void doSdkExit() override;
    void doTestLogin(const std::string& account, const std::string& password);
    void doSdkInit();
    void doChangeAccount(const std::string& uid, const std::string& tk, const std::string& cid);

    // --- What the host reported ---
    const std::string& getPlatform() const { return mPlatform; }
    double getPlatformId() const { return mPlatformId; }
    const std::string& getSku() const { return mSku; }
    const std::string& getDeviceOs() const { return mDeviceOs; }
    const std::string& getDeviceVender() const { return mDeviceVender; }
    const std::string& getDeviceId() const { return mDeviceId; }
    const std::string& getDeviceType() const { return mDeviceType; }
    const std::string& getCenterUrl() const { return mCenterUrl; }
    std::string getAccount() const override { return mAccount; }
    std::string getToken() const override { return mToken; }
    double getBattery() const { return mBattery; }
    double getNetwork() const { return mNetwork; }
    void initVar();

    // The one slot the base interface lacks (registering replaces).
    void setSDKPayFinishCallBack(FnText fn) { mPayFinish = std::move(fn); }
    // The account change with the host's field after the key (none when absent); when set
    // it runs in place of the plain slot.
    using PlatformBridge::setSDKChangeAccount;
    void setSDKChangeAccount(FnText fn) { mChangeAccountField = std::move(fn); }

    // --- Seams to modules the bridge reaches ---
    // Central login and payment order (all fields of the host message).
    std::function<void(const std::vector<std::string>&)> onLoginZk, onPayStart;
    // The voice layer's two entries.
    std::function<void(const plat::Value&)> voiceCallback, voiceFinish;
    // Data the submission and payment commands read beyond the client state.
    std::function<double()> roleBalance;          // diamonds; 0 when unknown
    std::function<std::string()> partyName;       // guild of the player's avatar; ""

    // Forgets stored data, seams and the busy state (tests, restart).
    void reset();

private:
    plat::Value extendData(int subType) const;
    void dispatchHostMessage(const std::vector<std::string>& fields, const std::string& message);

    std::shared_ptr<HostBackend> mBackend;
    std::string mPlatform, mSku = "VORNIS", mDeviceOs, mDeviceVender, mDeviceId, mDeviceType,
                                mCenterUrl, mAccount, mToken;
    double mPlatformId = 0, mBattery = 0, mNetwork = 0;
    FnText mPayFinish, mChangeAccountField;
    bool mWaiting = false;
    plat::ScheduleId mWaitDelay = 0;
};

// The full bridge installed as `PlatformTool`; installs a desktop one when `PlatformTool`
// is unset. A bridge of another kind stays installed: a stand-in answers for it, as the
// desktop does but with the installed bridge's platform.
HostBridge& hostBridge();

// Splits at every separator; empty fields between separators count.
std::vector<std::string> splitFields(const std::string& text, char sep = '|');
// A host message of the form "key|body|address", whose body may hold the separator.
std::vector<std::string> keyBodyAddress(const std::string& message);

}  // namespace app
