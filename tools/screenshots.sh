#!/usr/bin/env bash
# Screenshots of the pre-game road and the world without art: starts the local test server on
# loopback, replays each input script of tools/screenshots/ headless and writes one
# PNG per step into the folder given. Usage: tools/screenshots.sh OUT_DIR [BUILD_DIR]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 OUT_DIR [BUILD_DIR]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$1"
out="$(cd "$1" && pwd)"
build="$(cd "${2:-$root/build}" && pwd)"
game_port="${GAME_PORT:-7031}"
http_port="${HTTP_PORT:-18131}"

# A name in SHOTS that matches no script is a typo: taking nothing would pass unseen.
for name in ${SHOTS:-}; do
  if [ ! -f "$root/tools/screenshots/$name.txt" ]; then
    echo "screenshots: SHOTS names no script: $name (tools/screenshots/$name.txt)" >&2
    exit 2
  fi
done

# The character screen's pictures: the test server opens it on tab N for an account
# named "..._tabN"; the roles are of level 30, past the level locks of the later tabs.
avatar_args=()
for page in role:1 boxes:1 inner:2 fashion:3 reborn:4 gem:5 role3:6; do
  avatar_args+=(--role "shot_avatar_${page%%:*}_tab${page##*:}:侠客${#avatar_args[@]}:30")
done

# The sect duel the server pushes to its account: the player walks up and wins in four
# hits while the other fighter strikes back twice. The fighters stand on tiles that lie on
# screen over the town (the test server has no arena map).
duel_new='"cmd":"new","clothId":0,"weaponId":0,"wingId":0,"huweiLv":0'
duel_json='{"visible":true,"result":"success","rank":7,"posChange":true,"scoreTable":{"id":23060001,"num":2},"selected":3,'
duel_json+='"mine":{"seq":[{'"$duel_new"',"name":"行者子","level":42,"job":100,"gender":200,"hp":1200,"dir":2},'
duel_json+='{"cmd":"em","pos":[20,32]},{"cmd":"mt","pos":[26,32]},{"cmd":"usk","sid":103,"dmg":260},'
duel_json+='{"cmd":"usk","sid":106,"dmg":310},{"cmd":"usk","sid":103,"dmg":280},{"cmd":"usk","sid":109,"dmg":400},{"cmd":"win"}]},'
duel_json+='"other":{"seq":[{'"$duel_new"',"name":"青城剑客","level":45,"job":101,"gender":100,"hp":1200,"dir":6},'
duel_json+='{"cmd":"em","pos":[30,32]},{"cmd":"sd","t":2},{"cmd":"usk","sid":503,"dmg":180},{"cmd":"sd","t":1},'
duel_json+='{"cmd":"usk","sid":503,"dmg":150},{"cmd":"sd","t":20}]}}'

# The forge's accounts get the forge scenario (their roles named for the account); the
# forge screen's shots have it opened on entering.
forge_args=()
for shot in forge_strengthen forge_max forge_inherit equip_prompt quick_refine quick_refine_confirm; do
  forge_args+=(--scenario "shot_$shot:forge")
done
for shot in forge_strengthen forge_max forge_inherit; do
  forge_args+=(--push "shot_$shot:PanelOne:{\"panelName\":\"main_forge\"}")
done
for shot in equip_prompt quick_refine quick_refine_confirm; do
  forge_args+=(--push "shot_$shot:PanelOne:{\"panelName\":\"menu_bag\"}")
done

# The guild screen's accounts: a scenario each, the screen opened on entering.
guild_args=()
for shot in guild_list:guild_none guild_create:guild_none guild_list_leader:guild_leader guild_info:guild_leader \
            guild_dismiss:guild_leader guild_member:guild_member \
            guild_depot:guild_depot guild_depot_card:guild_depot guild_destroy:guild_depot guild_log:guild_depot \
            guild_apply:guild_leader guild_hongbao:guild_hongbao; do
  guild_args+=(--scenario "shot_${shot%%:*}:${shot##*:}" --push "shot_${shot%%:*}:PanelOne:{\"panelName\":\"main_guild\"}")
done
# The same screen by the main menu's name.
guild_args+=(--scenario "shot_guild_menu:guild_leader" --push 'shot_guild_menu:PanelOne:{"panelName":"menu_guild"}')

growth_args=(--scenario "shot_wing:wing" --scenario "shot_wing_auto:wing" --scenario "shot_wboss_fashion:bosslook"
             --scenario "shot_zodiac:zodiac" --role "shot_strengthen:求强者:40" --role "shot_wboss2:霸主:40")
for shot in wing wing_auto; do
  growth_args+=(--push "shot_$shot:open:{\"name\":\"btn_main_wing\"}")
done
growth_args+=(--push 'shot_strengthen:open:{"name":"extend_strengthen","tab":3}'
              --push 'shot_wboss2:open:{"name":"PanelWboss2"}'
              --push 'shot_wboss_fashion:open:{"name":"PanelWboss"}' --push 'shot_zodiac:open:{"name":"PanelShengXiao"}')

# The boss picture collection's accounts: the puzzle scenario each, the screen opened on
# entering; and the official rank screen.
puzzle_args=(--role "shot_official:官人" --push 'shot_official:PanelOne:{"panelName":"main_official"}')
for shot in puzzle_picture puzzle_activated puzzle_soul puzzle_recycle puzzle_soul_buy; do
  puzzle_args+=(--scenario "shot_$shot:puzzle" --push "shot_$shot:PanelOne:{\"panelName\":\"main_puzzle\"}")
done

# The companion screens' accounts: the companions scenario each, the screen opened on entering.
companion_args=()
for shot in baihu:menu_baihu baihu_buy:menu_baihu wuhun_preview:extend_dice dice_result:extend_dice \
            dice_claim:extend_dice huwei:extend_mars huwei_buy_exp:extend_mars huwei_buy_dan:extend_mars \
            huwei_new_skill:extend_mars huwei_menu:menu_huwei; do
  companion_args+=(--scenario "shot_${shot%%:*}:companions" --push "shot_${shot%%:*}:open:{\"name\":\"${shot##*:}\"}")
done
# The chat screen's accounts: the chat scenario's history of every line kind, the screen
# opened on entering; the friend-request and summon dialogs come by pushes once the panel
# manager exists.
chat_args=()
for shot in chat_all chat_world chat_emoji chat_bag player_card view_equip2; do
  chat_args+=(--scenario "shot_$shot:chat" --push "shot_$shot:PanelOne:{\"panelName\":\"panel_chat\"}")
done
chat_args+=(--scenario "shot_view_equip:chat_rebirth" --push 'shot_view_equip:PanelOne:{"panelName":"panel_chat"}')
chat_args+=(--scenario "shot_add_friend:addfriend" --scenario "shot_call_friend_got:callfriend")
# The event screens the server opens after entering, each with its scenario's role.
event_args=()
for shot in game_cailiao:cailiao game_chumo_accept:chumo game_chumo_claim:chumo game_dart:escort_screen \
            game_shaozhu_award:shaozhu_award game_chart_yx:chart_yx; do
  event_args+=(--scenario "shot_${shot%%:*}:${shot##*:}")
done
# Their "open" pushes, sent once the panel manager exists.
event_args+=(--push 'shot_game_cailiao:open:{"name":"panel_cailiao"}')
event_args+=(--push 'shot_game_chumo_accept:open:{"name":"panel_chumo"}')
event_args+=(--push 'shot_game_chumo_claim:open:{"name":"panel_chumo"}')
event_args+=(--push 'shot_game_dart:open:{"name":"menu_escort"}')
event_args+=(--push 'shot_game_shaozhu_award:open:{"name":"panel_shaozhuAward","extend":{"pass_title_str":"通过最大波数:8/10","exp_str":"本次累计获得经验:125000","exp":125000}}')
event_args+=(--push 'shot_game_chart_yx:open:{"name":"panel_chart_yx","extend":{"scoreChart":[{"name":"龙王","level":70,"job":100,"score":5000},{"name":"青龙","level":69,"job":101,"score":4630},{"name":"白虎","level":68,"job":102,"score":4260},{"name":"朱雀","level":67,"job":100,"score":3890},{"name":"玄武","level":66,"job":101,"score":3520},{"name":"麒麟","level":65,"job":102,"score":3150},{"name":"凤凰","level":64,"job":100,"score":2780},{"name":"貔貅","level":63,"job":101,"score":2410},{"name":"饕餮","level":62,"job":102,"score":2040},{"name":"穷奇","level":61,"job":100,"score":1670}],"mychart":12,"score":1180,"time":20,"callFunc":"map.yx.backToTown","book":{"event":"yx","round":3}}}')
# The castle screens: the castle lord's own siege screen, the worship screen (its lord
# holding the stamp for the privileges card) and the merit screen, opened by pushes.
castle_args=()
for shot in game_kingcity:kingcity game_kingcity_stamp:worship game_worship:worship game_gongxun:gongxun \
            game_gongxun_page:gongxun; do
  castle_args+=(--scenario "shot_${shot%%:*}:${shot##*:}")
done
castle_args+=(--push 'shot_game_kingcity:open:{"name":"extend_kingWar"}')
castle_args+=(--push 'shot_game_kingcity_stamp:open:{"name":"panel_worship"}')
castle_args+=(--push 'shot_game_worship:open:{"name":"panel_worship"}')
castle_args+=(--push 'shot_game_gongxun:open:{"name":"menu_gongxun"}')
castle_args+=(--push 'shot_game_gongxun_page:open:{"name":"menu_gongxun"}')

# The boss lists, the chapter challenge and the defence ladder, each with its scenario's
# role; the screens opened once the panel manager exists.
boss_args=()
for shot in game_boss:boss_lists game_boss_personal:boss_lists game_breakup:breakup game_breakup_stage:breakup \
            game_breakup_box:breakup game_defend:defend_ladder game_defend_result:defend_ladder; do
  boss_args+=(--scenario "shot_${shot%%:*}:${shot##*:}")
done
boss_args+=(--push 'shot_game_boss:open:{"name":"btn_main_boss"}')
boss_args+=(--push 'shot_game_boss_personal:open:{"name":"btn_main_boss","extend":{"tab":3}}')
for shot in game_breakup game_breakup_stage game_breakup_box; do
  boss_args+=(--push "shot_$shot:open:{\"name\":\"extend_breakup\"}")
done
for shot in game_defend game_defend_result; do
  boss_args+=(--push "shot_$shot:open:{\"name\":\"panel_defend\"}")
done
# The mailbox, the trade with the town's trader and the rankings.
chat_args+=(--scenario "shot_mail:mail" --push 'shot_mail:PanelOne:{"panelName":"main_mail"}')
chat_args+=(--scenario "shot_mail_empty:mail_empty" --push 'shot_mail_empty:PanelOne:{"panelName":"main_mail"}')
chat_args+=(--scenario "shot_trade:trade" --scenario "shot_trade_cancel:trade")
chat_args+=(--role "shot_rank_level:排行甲" --push 'shot_rank_level:PanelOne:{"panelName":"btn_main_rank"}')
chat_args+=(--role "shot_rank_power:排行乙" --push 'shot_rank_power:PanelOne:{"panelName":"btn_main_rank"}')
chat_args+=(--role "shot_rank_star:排行丙" --push 'shot_rank_star:open:{"name":"btn_main_rank","tab":6}')
chat_args+=(--push 'shot_add_friend:openTips:{"name":"addFriend","svrPath":"gui.PanelFriend.onPanelData","pName":"朱雀"}')
chat_args+=(--push 'shot_call_friend_got:callFriend:{"friendName":"青龙"}')
chat_args+=(--role "shot_call_friend_send:召唤侠")
chat_args+=(--push 'shot_call_friend_send:openTips:{"name":"sendCallFriend","svrPath":"gui.PanelFriend.onPanelData","playerName":"青龙","vcoin":1000}')
# The offline idling screen's accounts get the offline scenario (VIP, a waiting record).
offline_args=()
for shot in offline_start offline_idling offline_claim offline_close_prompt offline_shop; do
  offline_args+=(--scenario "shot_$shot:offline")
done

# The shop and recharge screens' accounts: a scenario or a role each, the screen opened on
# entering (the activity pictures' scenario announces an activity after entering).
shop_args=()
for shot in game_shop:extend_store:shop game_shop_confirm:extend_store:shop game_vip:panel_vip:vip \
            game_recharge:panel_charge: game_first_pay:extend_firstPay: game_daily_pay:extend_dailyPay: \
            game_invest:extend_invest: game_supervip:extend_superVip: game_activity_tip:panel_acttip:activity_guide \
            game_activity_guide:extend_activity:activity_guide; do
  IFS=: read -r name open scenario <<<"$shot"
  if [ -n "$scenario" ]; then shop_args+=(--scenario "shot_$name:$scenario"); else shop_args+=(--role "shot_$name:${name#game_}客"); fi
  shop_args+=(--push "shot_$name:PanelOne:{\"panelName\":\"$open\"}")
done

# The reward hall's and the gift-code screen's accounts: the award hall scenario (signed in
# on six days, four login days, online earlier today), the screen opened on entering.
award_args=()
for shot in game_award_daily:extend_awardHall game_award_online:extend_awardHall game_award_fifteen:extend_awardHall \
            game_award_cdk:extend_awardHall game_cdkey:extend_cdkey; do
  award_args+=(--scenario "shot_${shot%%:*}:awardhall" --push "shot_${shot%%:*}:PanelOne:{\"panelName\":\"${shot##*:}\"}")
done

# The server-opening hall's accounts: the first with the openserver scenario, the others
# a level-60 role each (the test server's scenario roles are capped), the hall opened on
# entering; the scripts choose their page's tab.
opening_args=(--scenario "shot_game_open_tehui:openserver")
for shot in boss:甲 lxcz:乙 leichong:丙 race:丁 race_rank:戊 sevenday:己 castle:庚; do
  opening_args+=(--role "shot_game_open_${shot%%:*}:开服${shot##*:}:60")
done
for shot in tehui boss lxcz leichong race race_rank sevenday castle; do
  opening_args+=(--push "shot_game_open_$shot:PanelOne:{\"panelName\":\"extend_openServer\"}")
done

# The consignment market's accounts: the market scenario, the screen opened on entering
# on the page its way in picks (the menu, the tip card's "寄售", the link "act40").
consign_args=(--scenario "shot_consign_buy:market" --push 'shot_consign_buy:open:{"name":"main_consign"}'
              --scenario "shot_consign_sale:market" --push 'shot_consign_sale:open:{"name":"main_consign","tab":2}'
              --scenario "shot_consign_shelf:market" --push 'shot_consign_shelf:open:{"name":"main_consign","tab":3}')

# The celebration, merge and festival halls' accounts: a scenario each, the hall opened on
# entering; the script picks the page.
celeb_args=()
for shot in game_celeb_ruishou game_celeb_chongzhi game_celeb_login game_celeb_doubleexp game_celeb_lottery \
            game_celeb_zhekou game_celeb_xiaofei game_celeb_langya game_celeb_sczb game_celeb_smsd; do
  celeb_args+=(--scenario "shot_$shot:celebration" --push "shot_$shot:PanelOne:{\"panelName\":\"extend_activities\"}")
done
for shot in game_hefu_langya game_hefu_sczb; do
  celeb_args+=(--scenario "shot_$shot:hefu" --push "shot_$shot:PanelOne:{\"panelName\":\"extend_heFu\"}")
done
for shot in game_festival_cz game_festival_xf game_festival_xiaofei game_festival_zp; do
  celeb_args+=(--scenario "shot_$shot:festival" --push "shot_$shot:PanelOne:{\"panelName\":\"extend_events\"}")
done
# The treasure screens' accounts: the lottery scenario (a depot of 160 prizes) or the
# wheel scenario, the screen opened on entering.
treasure_args=()
for shot in game_lottery:extend_lottory:lottery game_lottery_depot:extend_lottory:lottery \
            game_exchange:main_convert:lottery game_exchange1:panel_lotteryExchange1:lottery \
            game_exchange2:panel_lotteryExchange2:lottery game_wheel:panel_mrzhuanpan:wheel; do
  IFS=: read -r name open scenario <<<"$shot"
  treasure_args+=(--scenario "shot_$name:$scenario" --push "shot_$name:open:{\"name\":\"$open\"}")
done
# The welfare wheel's picture opens it by the right-top button.
treasure_args+=(--scenario "shot_game_wheel_spin:wheel")
# The friends screen, the enemy dialogs, the team screen and the request inbox: each
# account with its scenario and the screen opened on entering.
friend_args=()
for shot in friends_chat:friends:main_friend friends_list:friends:main_friend friends_find:friends:main_friend \
            friends_enemy:enemies:main_friend enemy_revenge:enemies:main_friend enemy_track:enemies:main_friend \
            team_mine:team:main_group team_nearby:team:main_group team_players:team:main_group \
            team_friends:team:main_group team_menu:team:menu_team; do
  IFS=: read -r name scenario open <<<"$shot"
  friend_args+=(--scenario "shot_$name:$scenario" --push "shot_$name:PanelOne:{\"panelName\":\"$open\"}")
done
for shot in inbox_team:tip_group inbox_friend:tip_friend; do
  friend_args+=(--scenario "shot_${shot%%:*}:inbox" --push "shot_${shot%%:*}:open:{\"name\":\"panel_groupapply\",\"extend\":{\"key\":\"${shot##*:}\"}}")
done

work="$(mktemp -d)"
cd "$root"  # layouts, maps and scenarios are found from the source tree
# Each script logs in with its own account, so the scripts run in any order; the role
# selection and HUD scripts' accounts start with a role, the world's comes from its
# scenario, and the reconnection script's connection is dropped a second after entering.
# The accounts play apart: no picture shows another script's role standing where its own
# role stands.
"$build/devserver" --game-port "$game_port" --http-port "$http_port" --players apart --role "shot_select_role:逍遥子" \
  --role "shot_select_role_delete:舍身客" \
  --role "shot_game_hud:行者甲" --role "shot_game_reconnect:行者乙" --drop "shot_game_reconnect:1" \
  --role "shot_bag:背包侠" --role "shot_tip_equip:试剑客" --role "shot_tip_props:药师" --role "shot_depot:仓管" \
  --role "shot_relive:阵亡者" --role "shot_relive_one:回城者" \
  "${avatar_args[@]}" \
  "${forge_args[@]}" \
  "${guild_args[@]}" \
  "${growth_args[@]}" \
  "${puzzle_args[@]}" \
  "${companion_args[@]}" \
  "${consign_args[@]}" \
  "${chat_args[@]}" \
  "${friend_args[@]}" \
  "${shop_args[@]}" \
  "${award_args[@]}" \
  "${opening_args[@]}" \
  "${offline_args[@]}" --role "shot_make_exp:炼制者:30" \
  "${event_args[@]}" \
  "${celeb_args[@]}" \
  "${castle_args[@]}" \
  "${treasure_args[@]}" \
  "${boss_args[@]}" \
  --role "shot_game_rocker:行者丙" --role "shot_game_world_map:行者丁" \
  --push 'shot_game_world_map:PanelOne:{"panelName":"panel_minimap"}' \
  --role "shot_game_menu:行者戊" --push 'shot_game_menu:PanelOne:{"panelName":"panel_menu"}' \
  --role "shot_game_menu_layout:行者己" --role "shot_game_main_row:巡游客" \
  --role "shot_target_chat:寻友客" \
  --role "shot_game_guide:行者辛" \
  --role "shot_game_quickset:行者壬" --role "shot_game_headbox:行者癸" \
  --role "shot_game_tasks:寻路人" --role "shot_game_team:结伴人" --role "shot_game_escort:镖师" \
  --push 'shot_game_escort:dartInfo:{"show":1,"dart_state":0,"dart_hp":70,"dart_maxhp":100,"time_left":4102444800,"award":[{"id":10001,"num":2}]}' \
  --role "shot_game_card:闯关者" \
  --push 'shot_game_card:showGrBoss:{"title":"首领之家","killmon":10,"mon":10,"killboss":1,"boss":1,"vcoin":50,"func":"gui.PanelBoss.onPanelData","award":[{"id":10001,"num":1}]}' \
  --role "shot_game_pass:挑战者" \
  --push 'shot_game_pass:custompass:{"second":600,"countDown":60,"stars":[10,7,5],"isBoss":true,"mon":"3/10","boss":"0/1","bossName":"牛魔王","monTotal":7}' \
  --role "shot_game_prompt:得宝者" --push 'shot_game_prompt:fakeShowItem:{"mTypeID":10001}' \
  --role "shot_game_duel:行者子" --push "shot_game_duel:menpaiBattle:$duel_json" \
  --role "shot_game_func_preview:行者丑" \
  --role "shot_npc_plain:闲聊者" --role "shot_echo_npc:问路人" \
  --push 'scenario_recycle:PanelOne:{"panelName":"menu_recycle"}' --role "shot_level_tip:升级者" \
  --push 'shot_level_tip:open:{"name":"panel_levelTip","extend":{"exp":123456,"upLevel":45}}' \
  --role "shot_settings_assist:设置甲" --push 'shot_settings_assist:PanelOne:{"panelName":"menu_setting"}' \
  --role "shot_settings_display:设置乙" --push 'shot_settings_display:PanelOne:{"panelName":"menu_setting"}' \
  --role "shot_settings_dropdown:设置丙" --push 'shot_settings_dropdown:PanelOne:{"panelName":"menu_setting"}' \
  --push 'shot_game_func_preview:funcPreview:{"visible":true,"level":5,"pushicon":"skill"}' \
  --role "shot_wjie:万界客" --push 'shot_wjie:open:{"name":"main_wjie"}' \
  --role "shot_shenzhuang:神装客" --push 'shot_shenzhuang:open:{"name":"main_shenzhuang"}' \
  --role "shot_wjequip:观战客" --push 'shot_wjequip:open:{"name":"panel_wjequip","extend":{"pName":"龙王"}}' \
  --role "shot_gem:镶嵌客" --push 'shot_gem:open:{"name":"panel_gem"}' \
  --role "shot_gem_upgrade:升级客" --push 'shot_gem_upgrade:open:{"name":"panel_gem"}' \
  --push 'scenario_gem_buy:open:{"name":"panel_gem"}' \
  --role "shot_compose:合成甲" --push 'shot_compose:PanelOne:{"panelName":"main_compose"}' \
  --role "shot_compose_card:合成乙" --push 'shot_compose_card:PanelOne:{"panelName":"main_compose"}' \
  --role "shot_compose_confirm:合成丙" --push 'shot_compose_confirm:PanelOne:{"panelName":"main_compose"}' \
  --role "shot_hecheng:合成丁" --push 'shot_hecheng:PanelOne:{"panelName":"panel_hecheng"}' \
  --role "shot_furnace_inactive:炼炉甲" --push 'shot_furnace_inactive:open:{"name":"main_furnace"}' \
  --role "shot_furnace_shop:炼炉乙" --push 'shot_furnace_shop:open:{"name":"main_furnace","tab":3}' \
  --role "shot_download_idle:下载甲:30" --role "shot_download_complete:下载乙:30" \
  --role "shot_dressup_guanghuan:装扮甲:40" --push 'shot_dressup_guanghuan:PanelOne:{"panelName":"extend_exploit"}' \
  --role "shot_dressup_cheng:装扮乙:40" --push 'shot_dressup_cheng:PanelOne:{"panelName":"menu_cheng"}' \
  --role "shot_dressup_fabao:装扮丙:40" --push 'shot_dressup_fabao:PanelOne:{"panelName":"menu_fabao"}' \
  --role "shot_dressup_shenqi:装扮丁:40" --push 'shot_dressup_shenqi:PanelOne:{"panelName":"main_shenqi"}' \
  --scenario "shot_achieve_medal:achieve" --push 'shot_achieve_medal:PanelOne:{"panelName":"main_achieve"}' \
  --role "shot_achieve_drawer:成就乙:40" --push 'shot_achieve_drawer:PanelOne:{"panelName":"main_achieve"}' \
  --role "shot_achieve_award:成就丙:40" --push 'shot_achieve_award:PanelOne:{"panelName":"main_achieve"}' \
  --push 'scenario_dressup:open:{"name":"Panelfudi"}' \
  --push 'scenario_achieve:openTips:{"name":"achieveComplete","config":{"name":"小有名气","time":"2026-12-28 12:30","achieveValue":10,"huizhang":"achieve_1002","jiangli":"achieve_award_0"}}' \
  >"$work/devserver.log" 2>&1 &
devserver_pid=$!
trap 'kill "$devserver_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 0.5

# name:frames
shots=(login:60 notice:130 select_server:180 server_list:210 create_role:280 alert_create_back:290 alert_select_server:250
       loading:300 select_role:260 world:400
       world_plates:400 world_plates_guild:400 game_hud:420 game_reconnect:420 auto_fight:1300
       bag:420 tip_equip:470 tip_props:490 depot:420 relive:440 relive_one:440
       avatar_role:400 avatar_boxes:400 avatar_inner:400 avatar_fashion:400 avatar_reborn:400 avatar_gem:400
       avatar_role3:400 game_rocker:330 game_world_map:420 game_menu:360 game_menu_layout:440 game_main_row:1430 target_chat:400
       game_notices:310 game_guide:760 game_quickset:760 game_headbox:760
       skill_warrior:460 skill_mage:460 skill_preview:470 new_skill:480 game_duel:560
       game_tasks:420 game_team:440 game_escort:440 game_card:440 game_pass:440 game_prompt:440
       game_welcome:420 game_task_fly:480 game_flyers:440 game_top_centre:440 game_func_preview:420
       town_people:420
       forge_strengthen:480 forge_max:480 forge_inherit:500 equip_prompt:520 quick_refine:520 quick_refine_confirm:540
       npc_talk:450 npc_talk_ranking:450 npc_talk_plain:450 main_task:450 echo_npc:450 echo_city:450
       echo_award:450 echo_count:450
       wjie:420 shenzhuang:420 wjequip:440 gem:420 gem_upgrade:440 gem_buy:440
       compose:450 compose_card:480 compose_confirm:480 hecheng:490 furnace_inactive:450 furnace_shop:470
       recycle:440 recycle_confirm:450 recycle_exp:462 level_tip:480 settings_assist:410 settings_display:410
       settings_dropdown:410
       download_idle:420 download_running:440 download_complete:420
       guild_list:400 guild_create:420 guild_list_leader:440 guild_info:420 guild_member:470 guild_dismiss:440
       guild_menu:420
       puzzle_picture:420 puzzle_activated:436 puzzle_soul:430 puzzle_recycle:440 puzzle_soul_buy:440 official:420
       baihu:470 baihu_buy:470 wuhun_preview:470 dice_result:470 dice_claim:470 huwei:470 huwei_buy_exp:470
       huwei_buy_dan:470 huwei_new_skill:470 huwei_menu:470
       guild_depot:440 guild_depot_card:520 guild_destroy:560 guild_log:480 guild_apply:440 guild_hongbao:470
       chat_all:460 chat_world:480 chat_emoji:520 chat_bag:520 player_card:520 add_friend:440
       call_friend_send:440 call_friend_got:440 view_equip:560 view_equip2:560
       dressup_guanghuan:410 dressup_cheng:410 dressup_fabao:410 dressup_shenqi:410 dressup_fudi:410
       achieve_medal:420 achieve_drawer:440 achieve_award:460 achieve_card:380
       wing:420 wing_auto:470 strengthen:420 wboss_fashion:420 wboss2:420 zodiac:440
       game_shop:420 game_shop_confirm:440 game_recharge:420 game_first_pay:420 game_daily_pay:420
       game_invest:420 game_vip:440 game_supervip:420 game_activity_guide:440 game_activity_tip:460
       offline_claim:420 offline_start:560 offline_idling:700 offline_close_prompt:580 offline_shop:460 make_exp:460
       consign_buy:460 consign_sale:500 consign_shelf:440
       game_cailiao:440 game_chumo_accept:440 game_chumo_claim:500 game_dart:450 game_shaozhu_award:420
       game_chart_yx:440
       game_award_daily:420 game_award_online:440 game_award_fifteen:440 game_award_cdk:470 game_cdkey:440
       game_open_tehui:420 game_open_boss:440 game_open_lxcz:440 game_open_leichong:440 game_open_race:440
       game_open_race_rank:460 game_open_sevenday:440 game_open_castle:440
       game_celeb_ruishou:440 game_celeb_chongzhi:440 game_celeb_login:440 game_celeb_doubleexp:440
       game_celeb_lottery:440 game_celeb_zhekou:440 game_celeb_xiaofei:440 game_celeb_langya:440
       game_celeb_sczb:440 game_celeb_smsd:440 game_hefu_langya:440 game_hefu_sczb:440
       game_festival_cz:440 game_festival_xf:440 game_festival_xiaofei:440 game_festival_zp:440
       game_kingcity:440 game_kingcity_stamp:460 game_worship:440 game_gongxun:560 game_gongxun_page:440
       mail:460 mail_empty:440 trade:600 trade_cancel:580 rank_level:420 rank_power:440 rank_star:420
       game_lottery:460 game_lottery_depot:460 game_exchange:440 game_exchange1:540 game_exchange2:440
       game_wheel:440 game_wheel_spin:470
       friends_chat:480 friends_list:480 friends_enemy:500 friends_find:500 enemy_revenge:520 enemy_track:520
       team_mine:480 team_nearby:480 team_players:480 team_friends:480 team_menu:480 inbox_team:480 inbox_friend:480
       game_boss:440 game_boss_personal:440 game_breakup:440 game_breakup_stage:470 game_breakup_box:510
       game_defend:440 game_defend_result:480
       select_role_delete:300)

# A script of tools/screenshots/ that the list above does not hold is never pictured.
for name in ${SHOTS:-}; do
  if [[ " ${shots[*]} " != *" $name:"* ]]; then
    echo "screenshots: $name has a script but no place in the list of pictures (tools/screenshots.sh)" >&2
    exit 2
  fi
done

# Findings of the readability check that a screen's given sizes force, one a line:
# "<picture> <finding without its place> | <reason>".
sed -e '/^#/d' -e '/^[[:space:]]*$/d' -e 's/[[:space:]]*|.*$//' tools/screenshots/known_findings.list >"$work/known"

# The readability report of one picture's own screen: each finding, then the count; false
# when one is not on the known list.
readable_report() {
  local name="$1" line key count=0 unknown=0
  while IFS= read -r line; do
    count=$((count + 1))
    key="${line% at *}"
    if grep -qxF -e "$name $key" -e "* $key" "$work/known"; then
      echo "readable: $name: known: $line"
    else
      echo "readable: $name: $line"
      unknown=$((unknown + 1))
    fi
  done < <(sed -n -e '/^readable: [0-9]* findings on /d' -e 's/^readable: //p' "$out/$name.log")
  echo "readable: $name: $count findings, $unknown not known ($(sed -n 's/^readable: [0-9]* findings on //p' "$out/$name.log"))"
  [ "$unknown" -eq 0 ]
}

# One picture: the client replays its script, then the check of what it drew.
shoot() {
  local name="$1" frames="$2" status=0
  local args=(--server-port="$game_port" --backend-port="$http_port" --writable "$work/$name"
              --paced --screenshot "$out/$name.png" --frames "$frames")
  args+=(--input "tools/screenshots/$name.txt")
  # The download pictures: one fetches from the test server, one starts with the whole pack.
  case "$name" in
    download_running) args+=(--download-url "http://127.0.0.1:$http_port/pack/") ;;
    download_complete) "$build/devserver" --write-pack "$work/$name/nds" ;;
  esac
  if ! "$build/client" "${args[@]}" >"$out/$name.log" 2>&1; then
    echo "screenshots: $name failed, see $out/$name.log" >&2
    grep -h "^client: input script" "$out/$name.log" >&2 || true
    return 1
  fi
  readable_report "$name" || status=1
  echo "$out/$name.png"
  return "$status"
}

# JOBS=N replays N scripts at once (each has its own account on the one test server).
jobs="${JOBS:-1}"
failed=0
running=()
for shot in "${shots[@]}"; do
  name="${shot%%:*}"
  frames="${shot##*:}"
  # SHOTS="bag relive" takes only those pictures.
  if [ -n "${SHOTS:-}" ] && [[ " $SHOTS " != *" $name "* ]]; then continue; fi
  if ! kill -0 "$devserver_pid" 2>/dev/null; then
    echo "screenshots: the test server stopped before $name; the end of its log:" >&2
    tail -n 20 "$work/devserver.log" >&2
    exit 1
  fi
  shoot "$name" "$frames" &
  running+=($!)
  if [ "${#running[@]}" -ge "$jobs" ]; then
    wait -n -p done_pid "${running[@]}" || failed=1
    left=()
    for pid in "${running[@]}"; do [ "$pid" = "$done_pid" ] || left+=("$pid"); done
    running=("${left[@]}")
  fi
done
for pid in "${running[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
