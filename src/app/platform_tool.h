// The bridge to the phone host, as far as start-up needs it: which platform runs, the
// host's exit and re-login commands, the account and token of the last host login,
// and the account callbacks the host fires. The full bridge fills this interface.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace app {

enum class PlatformKind { Desktop, Android, Ios };

class PlatformBridge {
public:
    using Fn = std::function<void()>;
    using ArgsFn = std::function<void(const std::string&)>;
    virtual ~PlatformBridge() = default;

    virtual PlatformKind platform() const = 0;
    bool isPhone() const { return platform() != PlatformKind::Desktop; }
    // Asks the host to show its exit dialog.
    virtual void doSdkExit() = 0;
    // Asks the host for its account re-login; nothing on the desktop.
    virtual void doSdkReLogin() = 0;
    // Account and token of the host's last login ("" before any).
    virtual std::string getAccount() const = 0;
    virtual std::string getToken() const = 0;
    // Registers the host's message entry; nothing on the desktop.
    virtual void setPlatfromListener() {}

    void setSDKInitCallBack(ArgsFn f) { mInit = std::move(f); }
    void setSDKLoginCallBack(Fn f) { mLogin = std::move(f); }
    void setSDKLoginOutCallBack(Fn f) { mLogout = std::move(f); }
    void setSDKChangeAccount(Fn f) { mChangeAccount = std::move(f); }
    void setSDKSessionInvalid(Fn f) { mSessionInvalid = std::move(f); }

    // The host's messages arrive here.
    void onInit(const std::string& args) { if (mInit) mInit(args); }
    void onLogin() { if (mLogin) mLogin(); }
    void onLogout() { if (mLogout) mLogout(); }
    void onChangeAccount() { if (mChangeAccount) mChangeAccount(); }
    void onSessionInvalid() { if (mSessionInvalid) mSessionInvalid(); }

private:
    ArgsFn mInit;
    Fn mLogin, mLogout, mChangeAccount, mSessionInvalid;
};

// The one host bridge of the run (null before start-up creates it).
extern std::shared_ptr<PlatformBridge> PlatformTool;

}  // namespace app
