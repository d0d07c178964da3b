// Names of the application events carried by the NetClient bus. Every event is a
// plat::Value map whose "name" is one of these; the fields each raiser sets are listed
// beside the name (a field a raiser leaves out is absent, not nil-valued). The bus
// compares names in upper case, so every value here is upper case and distinct.
#pragma once

#include "src/app/bus/event_name.h"

namespace app {

// a local notice was queued; type is its placement ("alert", "mid", "bottom", "post", "right", "map", "centerEXP", "centerMoney", "centerInnerPower"); param holds firstInQueue and the fields of a notice given as JSON.
//   fields: msg, type, param
inline constexpr EventName EVENT_ADD_ALERT{"EVENT_ADD_ALERT"};
// the whole own item list arrived.
//   fields: none
inline constexpr EventName EVENT_ALL_ITEM_LOADED{"EVENT_ALL_ITEM_LOADED"};
// answer to an attack-mode change; modeChange tells whether the mode changed.
//   fields: modeChange
inline constexpr EventName EVENT_ATTACKMODE_CHANGE{"EVENT_ATTACKMODE_CHANGE"};
// the own character's attributes were replaced.
//   fields: none
inline constexpr EventName EVENT_ATTRIBUTE_CHANGE{"EVENT_ATTRIBUTE_CHANGE"};
// authentication answer: the result code (100 success), or the guest session id as text.
//   fields: result
inline constexpr EventName EVENT_AUTHENTICATE{"EVENT_AUTHENTICATE"};
// an entity's appearance changed.
//   fields: none
inline constexpr EventName EVENT_AVATAR_CHANGE{"EVENT_AVATAR_CHANGE"};
// the free bag space was counted: vis true when 3 or fewer bag cells are free.
//   fields: vis
inline constexpr EventName EVENT_BAG_UNFULL{"EVENT_BAG_UNFULL"};
// a newly got item deserves a use or wear prompt (itemPos absent when the server pushes it).
//   fields: itemPos, mTypeID
inline constexpr EventName EVENT_BETTER_ITEM{"EVENT_BETTER_ITEM"};
// a buff of the own character changed, or its buff list arrived (then without opCode).
//   fields: srcId, opCode
inline constexpr EventName EVENT_BUFF_CHANGE{"EVENT_BUFF_CHANGE"};
// play the animation of a newly got buff.
//   fields: buff_id, buff_level
inline constexpr EventName EVENT_BUFF_GOT_ANIMATION{"EVENT_BUFF_GOT_ANIMATION"};
// a map was entered during play, before EVENT_MAP_ENTER.
//   fields: none
inline constexpr EventName EVENT_CHANGE_MAP{"EVENT_CHANGE_MAP"};
// a chat line was added to the history; msg is the chat record.
//   fields: msg
inline constexpr EventName EVENT_CHAT_MSG{"EVENT_CHAT_MSG"};
// the recent private contacts or their online state changed; str is "private".
//   fields: str
inline constexpr EventName EVENT_CHAT_RECENT{"EVENT_CHAT_RECENT"};
// show or hide the HUD chat strip.
//   fields: visible
inline constexpr EventName EVENT_CHAT_VISIBLE{"EVENT_CHAT_VISIBLE"};
// re-check better equipment after an item change.
//   fields: none
inline constexpr EventName EVENT_CHECK_BETTER_EQUIP{"EVENT_CHECK_BETTER_EQUIP"};
// the mail list was rebuilt: check whether the mailbox is full.
//   fields: none
inline constexpr EventName EVENT_CHECK_MAIL_FULL{"EVENT_CHECK_MAIL_FULL"};
// close the screen with open name str.
//   fields: str, anima, dir
inline constexpr EventName EVENT_CLOSE_PANEL{"EVENT_CLOSE_PANEL"};
// the game connection is open.
//   fields: none
inline constexpr EventName EVENT_CONNECT_ON{"EVENT_CONNECT_ON"};
// answer to a consignment purchase.
//   fields: ret, mSeedId
inline constexpr EventName EVENT_CONSIGN_BUY_RESULT{"EVENT_CONSIGN_BUY_RESULT"};
// a consignment list page arrived.
//   fields: param
inline constexpr EventName EVENT_CONSIGN_LIST{"EVENT_CONSIGN_LIST"};
// answer to consigning an item.
//   fields: ret
inline constexpr EventName EVENT_CONSIGN_RESULT{"EVENT_CONSIGN_RESULT"};
// resume the walk to the current task.
//   fields: none
inline constexpr EventName EVENT_CONTINUE_TASK{"EVENT_CONTINUE_TASK"};
// a server countdown arrived.
//   fields: none
inline constexpr EventName EVENT_COUNT_DOWN{"EVENT_COUNT_DOWN"};
// create-character answer with its text and the new character's seed name.
//   fields: result, msg, seedname
inline constexpr EventName EVENT_CREATECHARACTOR{"EVENT_CREATECHARACTOR"};
// a resource file of a running download arrived.
//   fields: file
inline constexpr EventName EVENT_DOWNLOAD_SUCCESS{"EVENT_DOWNLOAD_SUCCESS"};
// end tutorial guide lv.
//   fields: lv
inline constexpr EventName EVENT_END_GUIDE{"EVENT_END_GUIDE"};
// the own experience changed.
//   fields: none
inline constexpr EventName EVENT_EXP_CHANGE{"EVENT_EXP_CHANGE"};
// show, hide or lock the HUD's extend buttons.
//   fields: visible, lock
inline constexpr EventName EVENT_EXTEND_VISIBLE{"EVENT_EXTEND_VISIBLE"};
// fly a new skill's icon to the skill wheel.
//   fields: skillId, position
inline constexpr EventName EVENT_FLY_NEW_SKILL{"EVENT_FLY_NEW_SKILL"};
// show or hide the dungeon banner with its countdown.
//   fields: visible, imgindex, second
inline constexpr EventName EVENT_FRESH_FUBEN{"EVENT_FRESH_FUBEN"};
// the server asks item screens to refresh.
//   fields: flag
inline constexpr EventName EVENT_FRESH_ITEM_PANEL{"EVENT_FRESH_ITEM_PANEL"};
// refresh the open NPC dialog with a new description.
//   fields: talk_tab
inline constexpr EventName EVENT_FRESH_NPC{"EVENT_FRESH_NPC"};
// the relation lists changed (action "fresh" after a full refresh).
//   fields: action
inline constexpr EventName EVENT_FRIEND_FRESH{"EVENT_FRIEND_FRESH"};
// the own money changed.
//   fields: none
inline constexpr EventName EVENT_GAME_MONEY_CHANGE{"EVENT_GAME_MONEY_CHANGE"};
// the screen areas covered by open screens changed.
//   fields: block
inline constexpr EventName EVENT_GESTURE_BLOCK{"EVENT_GESTURE_BLOCK"};
// the mail list was rebuilt or an attachment taken.
//   fields: need2SelectFirst
inline constexpr EventName EVENT_GET_MAILS{"EVENT_GET_MAILS"};
// choosing a ground target for a skill started or ended.
//   fields: none
inline constexpr EventName EVENT_GRID_SKILL_STATE{"EVENT_GRID_SKILL_STATE"};
// the continuously cast ground skill changed.
//   fields: skill_type
inline constexpr EventName EVENT_GROUND_SKILL_STATE{"EVENT_GROUND_SKILL_STATE"};
// team data changed; type is the message kind that caused it.
//   fields: type
inline constexpr EventName EVENT_GROUP_LIST_CHANGED{"EVENT_GROUP_LIST_CHANGED"};
// one new guild red-packet log line.
//   fields: log
inline constexpr EventName EVENT_GUILD_HONGBAO_LOG{"EVENT_GUILD_HONGBAO_LOG"};
// the guild red-packet log arrived.
//   fields: logs
inline constexpr EventName EVENT_GUILD_HONGBAO_LOGS{"EVENT_GUILD_HONGBAO_LOGS"};
// guild details arrived.
//   fields: none
inline constexpr EventName EVENT_GUILD_INFO{"EVENT_GUILD_INFO"};
// the guild depot log arrived.
//   fields: logs
inline constexpr EventName EVENT_GUILD_ITEM_LOGS{"EVENT_GUILD_ITEM_LOGS"};
// the guild list was rebuilt.
//   fields: none
inline constexpr EventName EVENT_GUILD_LIST{"EVENT_GUILD_LIST"};
// a guild's member or applicant list arrived.
//   fields: data, memberType
inline constexpr EventName EVENT_GUILD_MEMBER{"EVENT_GUILD_MEMBER"};
// guild membership changed.
//   fields: none
inline constexpr EventName EVENT_GUILD_MEMBER_CHANGE{"EVENT_GUILD_MEMBER_CHANGE"};
// the own guild or guild title changed.
//   fields: guildChanged, titleChanged
inline constexpr EventName EVENT_GUILD_MSG{"EVENT_GUILD_MSG"};
// the guild depot arrived.
//   fields: data
inline constexpr EventName EVENT_GUILD_REPERTORY{"EVENT_GUILD_REPERTORY"};
// guild war state changed.
//   fields: none
inline constexpr EventName EVENT_GUILD_WAR_CHANGE{"EVENT_GUILD_WAR_CHANGE"};
// the unlocked-function data was replaced: re-check HUD buttons.
//   fields: none
inline constexpr EventName EVENT_GUI_BUTTON{"EVENT_GUI_BUTTON"};
// an extension state was set.
//   fields: none
inline constexpr EventName EVENT_GUI_STATE{"EVENT_GUI_STATE"};
// show or hide the translucent backgrounds of open screens.
//   fields: visible
inline constexpr EventName EVENT_HANDLE_ALL_TRANSLUCENTBG{"EVENT_HANDLE_ALL_TRANSLUCENTBG"};
// switch the target to the next monster or player.
//   fields: targetType
inline constexpr EventName EVENT_HANDLE_CHG_AVA{"EVENT_HANDLE_CHG_AVA"};
// show or hide the next-function preview.
//   fields: visible, data
inline constexpr EventName EVENT_HANDLE_FUNC_PREVIEW{"EVENT_HANDLE_FUNC_PREVIEW"};
// show or hide an item tip card.
//   fields: visible, itemPos, typeId, mLevel, mZLevel, tipsType, compare, enmuPos, enmuItemType, titleText, tipsPos, customCallFunc, destoryCallFunc
inline constexpr EventName EVENT_HANDLE_TIPS{"EVENT_HANDLE_TIPS"};
// close the tips dialog named str.
//   fields: str, param
inline constexpr EventName EVENT_HIDE_TIPS{"EVENT_HIDE_TIPS"};
// a horn message was added.
//   fields: none
inline constexpr EventName EVENT_HORN_CHAT{"EVENT_HORN_CHAT"};
// an entity's inner power changed.
//   fields: srcId, power, maxPower
inline constexpr EventName EVENT_INNERPOWER_CHANGE{"EVENT_INNERPOWER_CHANGE"};
// the item at position pos changed, or a bag or depot cell was added.
//   fields: pos, oldType
inline constexpr EventName EVENT_ITEM_CHANGE{"EVENT_ITEM_CHANGE"};
// play the got-item animation.
//   fields: typeid
inline constexpr EventName EVENT_ITEM_GOT_ANIMATION{"EVENT_ITEM_GOT_ANIMATION"};
// an item parameter pushed by the server.
//   fields: param_id
inline constexpr EventName EVENT_ITEM_TIME{"EVENT_ITEM_TIME"};
// the daily use limit of an item type changed.
//   fields: typeId
inline constexpr EventName EVENT_ITEM_USELIMIT_CHANGE{"EVENT_ITEM_USELIMIT_CHANGE"};
// the device Back ("back") or Menu ("menu") key was released.
//   fields: key
inline constexpr EventName EVENT_KEYBOARD_PASSED{"EVENT_KEYBOARD_PASSED"};
// the server tells the client to return to its home server; data holds ticket and result.
//   fields: data
inline constexpr EventName EVENT_KUAFU_ENTER_MAIN_SERVER{"EVENT_KUAFU_ENTER_MAIN_SERVER"};
// a server blackboard text arrived.
//   fields: none
inline constexpr EventName EVENT_LABEL_ZC{"EVENT_LABEL_ZC"};
// the own level changed.
//   fields: level
inline constexpr EventName EVENT_LEVEL_CHANGE{"EVENT_LEVEL_CHANGE"};
// the requested character list arrived.
//   fields: none
inline constexpr EventName EVENT_LOADCHAR_LIST{"EVENT_LOADCHAR_LIST"};
// show or hide the main HUD.
//   fields: visible
inline constexpr EventName EVENT_MAINUI_VISIBLE{"EVENT_MAINUI_VISIBLE"};
// an attribute-change floater text was queued (firstInQueue for the first of a batch).
//   fields: firstInQueue
inline constexpr EventName EVENT_MAIN_ATTR_PLUS{"EVENT_MAIN_ATTR_PLUS"};
// a map was entered during play; PkEnable is the map's place in the list of maps without attack-mode change, or absent.
//   fields: PkEnable
inline constexpr EventName EVENT_MAP_ENTER{"EVENT_MAP_ENTER"};
// the map was left.
//   fields: none
inline constexpr EventName EVENT_MAP_LEAVE{"EVENT_MAP_LEAVE"};
// the map was tapped.
//   fields: pos
inline constexpr EventName EVENT_MAP_TOUCHED{"EVENT_MAP_TOUCHED"};
// an entity's model value was set.
//   fields: modelId
inline constexpr EventName EVENT_MODEL_SET{"EVENT_MODEL_SET"};
// the player holding a monster's experience changed.
//   fields: srcid
inline constexpr EventName EVENT_MONSTER_OWNER_CHANGE{"EVENT_MONSTER_OWNER_CHANGE"};
// automatic walking ended.
//   fields: none
inline constexpr EventName EVENT_MOVE_END{"EVENT_MOVE_END"};
// an NPC shop page arrived.
//   fields: none
inline constexpr EventName EVENT_NET_NPC_SHOP{"EVENT_NET_NPC_SHOP"};
// an item definition asked for on first use arrived.
//   fields: type_id
inline constexpr EventName EVENT_NOTIFY_GETITEMDESP{"EVENT_NOTIFY_GETITEMDESP"};
// an NPC's head mark changed.
//   fields: npcid, flagid
inline constexpr EventName EVENT_NPC_SHOWFLAG{"EVENT_NPC_SHOWFLAG"};
// a new function opened.
//   fields: data
inline constexpr EventName EVENT_OPEN_NEWFUNC{"EVENT_OPEN_NEWFUNC"};
// open the screen with open name str; the other fields are the open request that the screen receives.
//   fields: str, tab, mParam, from, pName, page, value, id, result, talk_tab, skillId, startPos, noBg, key
inline constexpr EventName EVENT_OPEN_PANEL{"EVENT_OPEN_PANEL"};
// show or hide the modal alert panel; the server's "alert" reply passes its own fields along.
//   fields: panel, visible, alertTitle, lblAlert1, lblAlert2, infoTable, bgVisible, confirmCallBack, cancelCallBack
inline constexpr EventName EVENT_PANEL_ON_ALERT{"EVENT_PANEL_ON_ALERT"};
// an item of an inspected player arrived.
//   fields: none
inline constexpr EventName EVENT_PLAYEREQUIP_INFO{"EVENT_PLAYEREQUIP_INFO"};
// an inspected player's information arrived.
//   fields: none
inline constexpr EventName EVENT_PLAYER_INFO{"EVENT_PLAYER_INFO"};
// the own character relived.
//   fields: srcId
inline constexpr EventName EVENT_PLAYER_RELIVE{"EVENT_PLAYER_RELIVE"};
// the own fight power may have changed.
//   fields: none
inline constexpr EventName EVENT_POWER_CHANGE{"EVENT_POWER_CHANGE"};
// the escort-cart list arrived.
//   fields: data
inline constexpr EventName EVENT_PUSH_DART_DATA{"EVENT_PUSH_DART_DATA"};
// a script-channel reply that the network client does not consume: type names the reply, data is its JSON text.
//   fields: type, data
inline constexpr EventName EVENT_PUSH_PANEL_DATA{"EVENT_PUSH_PANEL_DATA"};
// auto-fight or auto-pick started or stopped.
//   fields: state, key
inline constexpr EventName EVENT_QUICKBUTTON_STATE{"EVENT_QUICKBUTTON_STATE"};
// a boss refresh notice.
//   fields: info
inline constexpr EventName EVENT_REFRESH_BOSS{"EVENT_REFRESH_BOSS"};
// remove the gesture guide.
//   fields: slideGuide
inline constexpr EventName EVENT_REMOVE_GESTURE_GUIDE{"EVENT_REMOVE_GESTURE_GUIDE"};
// clear red point lv (the red-dot ids).
//   fields: lv, index
inline constexpr EventName EVENT_REMOVE_REDPOINT{"EVENT_REMOVE_REDPOINT"};
// a ranking page arrived.
//   fields: page
inline constexpr EventName EVENT_REQCHART_LIST{"EVENT_REQCHART_LIST"};
// enter-game answer (100 success, 103 account already online).
//   fields: result
inline constexpr EventName EVENT_RES_ENTER_GAME{"EVENT_RES_ENTER_GAME"};
// the revenge tip changed.
//   fields: str
inline constexpr EventName EVENT_REVENGE_CHANGE{"EVENT_REVENGE_CHANGE"};
// shake the game scene.
//   fields: none
inline constexpr EventName EVENT_SCENE_SHAKE{"EVENT_SCENE_SHAKE"};
// the screen was touched.
//   fields: none
inline constexpr EventName EVENT_SCREEN_TOUCHED{"EVENT_SCREEN_TOUCHED"};
// the own HP, MP or inner power changed; param holds srcid and hp, with mp, maxhp and maxmp after an HP and MP change, or power after a hit.
//   fields: param
inline constexpr EventName EVENT_SELF_HPMP_CHANGE{"EVENT_SELF_HPMP_CHANGE"};
// the shortcut slots were loaded or saved.
//   fields: none
inline constexpr EventName EVENT_SET_SHORTCUT{"EVENT_SET_SHORTCUT"};
// the trade screen chose a target item.
//   fields: pos
inline constexpr EventName EVENT_SET_TARGET{"EVENT_SET_TARGET"};
// the bottom-tip queue str changed.
//   fields: str, noAction
inline constexpr EventName EVENT_SHOW_BOTTOM{"EVENT_SHOW_BOTTOM"};
// a chat link to an item for sale was tapped.
//   fields: params
inline constexpr EventName EVENT_SHOW_CHAT_SELL{"EVENT_SHOW_CHAT_SELL"};
// show the teleport button with info, or hide it when info is absent.
//   fields: info
inline constexpr EventName EVENT_SHOW_FLY{"EVENT_SHOW_FLY"};
// show the gesture guide.
//   fields: slideIn
inline constexpr EventName EVENT_SHOW_GESTURE_GUIDE{"EVENT_SHOW_GESTURE_GUIDE"};
// start tutorial guide lv.
//   fields: lv
inline constexpr EventName EVENT_SHOW_GUIDE{"EVENT_SHOW_GUIDE"};
// an NPC is near after an action ended, or none.
//   fields: info
inline constexpr EventName EVENT_SHOW_NPC_TALK{"EVENT_SHOW_NPC_TALK"};
// set red point lv.
//   fields: lv, index
inline constexpr EventName EVENT_SHOW_REDPOINT{"EVENT_SHOW_REDPOINT"};
// the players near the own character after an action ended, or none.
//   fields: info
inline constexpr EventName EVENT_SHOW_SELECT_ROLE{"EVENT_SHOW_SELECT_ROLE"};
// play a task effect.
//   fields: effect_type
inline constexpr EventName EVENT_SHOW_TASK_ANIM{"EVENT_SHOW_TASK_ANIM"};
// show a task tip.
//   fields: tips
inline constexpr EventName EVENT_SHOW_TASK_TIPS{"EVENT_SHOW_TASK_TIPS"};
// open the tips dialog named str.
//   fields: str and the fields of that dialog
inline constexpr EventName EVENT_SHOW_TIPS{"EVENT_SHOW_TIPS"};
// a skill was used or removed.
//   fields: remove_id
inline constexpr EventName EVENT_SKILL_CHANGE{"EVENT_SKILL_CHANGE"};
// a skill entered its cooldown.
//   fields: type
inline constexpr EventName EVENT_SKILL_COOLDOWN{"EVENT_SKILL_COOLDOWN"};
// a learned skill levelled up.
//   fields: skill_type
inline constexpr EventName EVENT_SKILL_LEVEL_UP{"EVENT_SKILL_LEVEL_UP"};
// a warrior toggle skill was switched.
//   fields: skill_type
inline constexpr EventName EVENT_SKILL_STATE{"EVENT_SKILL_STATE"};
// the native socket failed; code is its error code.
//   fields: code
inline constexpr EventName EVENT_SOCKET_ERROR{"EVENT_SOCKET_ERROR"};
// bag or depot cells were added.
//   fields: none
inline constexpr EventName EVENT_SOLT_CHANGE{"EVENT_SOLT_CHANGE"};
// show the collecting progress bar.
//   fields: time, info
inline constexpr EventName EVENT_START_PROGRESS{"EVENT_START_PROGRESS"};
// collecting was broken off.
//   fields: none
inline constexpr EventName EVENT_STOP_PROGRESS{"EVENT_STOP_PROGRESS"};
// stop or resume a screen's sliding list.
//   fields: panelDesp, stopType
inline constexpr EventName EVENT_STOP_SLIDE{"EVENT_STOP_SLIDE"};
// a skill joined or left the auto-cast list.
//   fields: skillType, state
inline constexpr EventName EVENT_SWITCH_AUTO_SKILL{"EVENT_SWITCH_AUTO_SKILL"};
// switch the HUD between complete and simplified mode.
//   fields: mode
inline constexpr EventName EVENT_SWITCH_UI_MODE{"EVENT_SWITCH_UI_MODE"};
// answer to taking back a consigned item.
//   fields: none
inline constexpr EventName EVENT_TAKE_CONSIGN_RESULT{"EVENT_TAKE_CONSIGN_RESULT"};
// answer to taking back consignment income.
//   fields: ret
inline constexpr EventName EVENT_TAKE_VCOIN_RESULT{"EVENT_TAKE_VCOIN_RESULT"};
// open the chat screen with a prepared message.
//   fields: result
inline constexpr EventName EVENT_TALK_PANEL{"EVENT_TALK_PANEL"};
// a task changed.
//   fields: cur_id
inline constexpr EventName EVENT_TASK_CHANGE{"EVENT_TASK_CHANGE"};
// show or hide the task equipment notice.
//   fields: visible
inline constexpr EventName EVENT_TASK_GET_EQUIP{"EVENT_TASK_GET_EQUIP"};
// trade items changed (mType "faceTrade", "chatTrade" or "showItemDef").
//   fields: mType, nItem
inline constexpr EventName EVENT_TRADE_ITEMCHANGE{"EVENT_TRADE_ITEMCHANGE"};
// the trade in progress changed.
//   fields: str
inline constexpr EventName EVENT_TRADE_MONEYCHANGE{"EVENT_TRADE_MONEYCHANGE"};
// a HUD menu registered its buttons.
//   fields: menus, mName
inline constexpr EventName EVENT_UPDATE_MENUDICT{"EVENT_UPDATE_MENUDICT"};
// the set of open screens changed.
//   fields: panels, pName
inline constexpr EventName EVENT_UPDATE_PANELDICT{"EVENT_UPDATE_PANELDICT"};
// control the voice-recording overlay.
//   fields: vis, send, channel, chanel, charVis
inline constexpr EventName EVENT_VOICE_HANDLE{"EVENT_VOICE_HANDLE"};

// Subscribed to by some screens but raised by no module.
inline constexpr EventName EVENT_BLACK_BOARD{"EVENT_BLACK_BOARD"};
inline constexpr EventName EVENT_CHANGE_ROCKER{"EVENT_CHANGE_ROCKER"};
inline constexpr EventName EVENT_CLOSE_EXTEND_MOREFUNC{"EVENT_CLOSE_EXTEND_MOREFUNC"};
inline constexpr EventName EVENT_GESTURE_CLOSE{"EVENT_GESTURE_CLOSE"};
inline constexpr EventName EVENT_HANDLE_LAYERPANEL_VISIBLE{"EVENT_HANDLE_LAYERPANEL_VISIBLE"};
inline constexpr EventName EVENT_HAND_MODEL{"EVENT_HAND_MODEL"};
inline constexpr EventName EVENT_MENPAI_BATTLE{"EVENT_MENPAI_BATTLE"};
inline constexpr EventName EVENT_ONEKEY_SHOW{"EVENT_ONEKEY_SHOW"};
inline constexpr EventName EVENT_PANEL_EQUIP_STATE{"EVENT_PANEL_EQUIP_STATE"};
inline constexpr EventName EVENT_PLATFORM_LOGOUT{"EVENT_PLATFORM_LOGOUT"};
inline constexpr EventName EVENT_SHOW_LIEHUO{"EVENT_SHOW_LIEHUO"};
inline constexpr EventName EVENT_SHOW_PLOT{"EVENT_SHOW_PLOT"};
inline constexpr EventName EVENT_VOICE_HANDLE_MSG{"EVENT_VOICE_HANDLE_MSG"};
inline constexpr EventName EVENT_VOICE_PLAY_FINISH{"EVENT_VOICE_PLAY_FINISH"};

}  // namespace app
