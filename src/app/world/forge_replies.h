// The forge's script channel, read in one place for the forge pages and the inheritance
// prompt: the server script and reply type, the fields of each reply as they are drawn,
// and the transfers waiting for their answer, so that a transfer's success (which names
// nobody) reaches only the one that asked.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace app::forge {

inline constexpr char kPath[] = "gui.PanelDuanZao.handlePanelData";
inline constexpr char kReplyType[] = "PanelDuanZao";
inline constexpr size_t kValueTexts = 3;
inline constexpr size_t kMaxShopRows = 50;

// Up to three display texts; an entry that is neither text nor number reads as absent.
using ValueTexts = std::array<std::optional<std::string>, kValueTexts>;

// "updateQiangHua" {dataTable}. Absent or wrongly typed numbers read 0.
struct QiangHuaData {
    double level = 0;
    std::optional<int> chipTypeId;  // only an integer names a stone
    double chipNum = 0, ownNum = 0, needMoney = 0, needVcion = 0;
    double winPro = 0;  // clamped to 0..1
    ValueTexts curValues, nextValues;
};
std::optional<QiangHuaData> readQiangHua(const plat::Value& data);

// "updateTransfer" {dataTable}.
struct TransferData {
    double needMoney = 0, needVcion = 0, vcion = 0;
    ValueTexts oldValues;
};
std::optional<TransferData> readTransfer(const plat::Value& data);

// "updateNewValue": `newTable` at the top of the reply.
ValueTexts readNewValues(const plat::Value& data);

// "senderShopData" {data}: at most kMaxShopRows rows.
struct ShopRow {
    std::string name;
    double vcion = 0;
    std::optional<int> id;
    plat::Value moneyKind;
};
std::vector<ShopRow> readShopRows(const plat::Value& data);

// A count or a price as the pages print it: whole numbers as 64-bit integers, others in
// shortest form.
std::string amountText(double n);

// The reply's data when `event` is a push of the forge's reply type whose data is a JSON
// object; nothing otherwise (for readers outside the screens' reply router).
std::optional<plat::Value> readReply(const plat::Value& event);

// ---- Outstanding transfers ("startJiCheng") ----
// The success names nobody, so only one sender has transfers waiting at a time; the other
// is told to wait. The server answers each transfer in the order sent, by its success or,
// refusing it, by one of its own notices, and either clears it.
enum class Sender { Forge, Prompt };
struct TransferPair {
    int oldPos = 0, oldTypeid = 0, newPos = 0, newTypeid = 0;
};
// Waiting transfers kept at most: past that the oldest is forgotten.
inline constexpr size_t kMaxOutstanding = 32;
inline constexpr char kWaitNotice[] = "继承进行中，请稍候！";
// Sends "startJiCheng" {params: oldPos, oldTypeid, newPos, newTypeid} for `who`. While the
// other sender's transfer waits nothing is sent: the notice kWaitNotice, and false.
bool sendTransfer(Sender who, const TransferPair& pair);
size_t outstandingTransfers(Sender who);
// The transfer the "successTransfer" push `event` answers: the oldest waiting one, or,
// with none waiting, the last one taken for refused (a notice that was no refusal must not
// cost the asker its success). The first reader of a push settles it and marks the push,
// so every later listener of the same push learns the same answer. Nothing: nobody's.
struct Answered {
    Sender who;
    TransferPair pair;
};
std::optional<Answered> successOf(const plat::Value& event);
// A new game scene and tests: nothing waiting.
void resetTransfers();

}  // namespace app::forge
