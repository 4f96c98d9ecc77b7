#!/usr/bin/env bash
# Renders the how-to-play page that ships beside the game (docs/how-to-play/): pictures of
# every hero, enemy and the champion taken from the game itself with its driver's `portrait`
# and `screenshot` commands, and index.html with the rules in a few lines. Kinds the game
# cannot stand on the field yet (no template, no summon button) are left out and named.
#
#   scripts/how-to-play.sh [EMBERVALE] [OUT_DIR]
#
# EMBERVALE defaults to build/release/embervale, else build/debug/embervale; OUT_DIR to
# docs/how-to-play. Run it again whenever a hero, an enemy or the look of one changes.
set -euo pipefail
cd "$(dirname "$0")/.."

game="${1:-}"
if [ -z "$game" ]; then
  for g in build/release/embervale build/debug/embervale; do
    if [ -x "$g" ]; then
      game="$g"
      break
    fi
  done
fi
[ -n "$game" ] && [ -x "$game" ] || { echo "how-to-play: build the game first (cmake --build --preset release)" >&2; exit 1; }
out="${2:-docs/how-to-play}"
mkdir -p "$out/img"
rm -f "$out"/img/*.png
data=content/data

# One headless run of the game with a script; stdout is what `dump` printed.
run() { "$game" --headless --seed 4 --script - 2>/dev/null; }

# Hero keys and prices from the card table, enemy keys and numbers from the enemy table.
heroes=$(awk -F, 'NR > 2 && $2 ~ /^HeroCard_/ { print $2 "," $3 }' "$data/CardData.csv")
enemies=$(awk -F, 'NR > 1 && $2 ~ /^Enemy_/ { print $2 "," $3 "," $4 "," $5 "," $6 }' "$data/EnemyData.csv")

missing=()
shot_hero() {
  run <<END >/dev/null
scene GamePlay
frames 2
hero $1 2 4
frames 45
portrait $out/img/$1.png $1 18 2.5
END
}
shot_enemy() {
  run <<END >/dev/null
scene GamePlay
frames 2
enemy $1 2 1.2
frames 50
portrait $out/img/$1.png $1 18 2
END
}

while IFS=, read -r key _; do
  shot_hero "$key" || missing+=("$key")
done <<<"$heroes"
while IFS=, read -r key _; do
  shot_enemy "$key" || missing+=("$key")
done <<<"$enemies"

# The champion: summoned from the meter (100 for form 1, 200 for form 2) once the game has
# it; its object is found by its tag in the dump.
champion_forms=()
if "$game" --help | grep -q "meter N"; then
  for form in 1 2; do
    meter=$((form * 100))
    dump=$(run <<END || true
scene GamePlay
frames 2
meter $meter
frames 2
click SummonButton
cell 2 3
frames 1
press
frames 1
release
frames 50
dump
END
)
    name=$(grep -o '"name":"[^"]*","tag":"Halvra"' <<<"$dump" | head -1 | sed 's/"name":"\([^"]*\)".*/\1/')
    if [ -n "$name" ] && run >/dev/null <<END; then
scene GamePlay
frames 2
meter $meter
frames 2
click SummonButton
cell 2 3
frames 1
press
frames 1
release
frames 50
portrait $out/img/Champion_$form.png $name 18 2
END
      champion_forms+=("$form")
    fi
  done
  [ ${#champion_forms[@]} -eq 2 ] || missing+=("the champion (form ${champion_forms[*]:-none} only)")
else
  missing+=("the champion (this build has no summon meter)")
fi

# A battle in full swing for the top of the page, and the title screen.
run >/dev/null <<END
scene GamePlay
frames 2
hero HeroCard_Tovrin_Orlune 3 0
hero HeroCard_Tovrin_Orlune 2 0
hero HeroCard_Drossel_Ismere 3 2
hero HeroCard_Nessim_Duvessa 2 2
hero HeroCard_Stavik_Brakka 3 6
hero HeroCard_Ambrel_Gulvane 1 3
enemy Enemy_Crestmaw 3 3.8
enemy Enemy_Fizzlet 2 3
enemy Enemy_Grindle 1 4.5
seconds 3
screenshot $out/img/battle.png
END
run >/dev/null <<END
frames 40
screenshot $out/img/menu.png
END

# --- the page ---------------------------------------------------------------------------

hero_role() {
  case "$1" in
    HeroCard_Tovrin_Orlune) echo "阳光生产者：每 13 秒产出一个阳光；技能让周围英雄的攻击力上升。" ;;
    HeroCard_Drossel_Ismere) echo "射手：远程射击同一行的敌人；技能放出一颗在场上来回穿梭的飞弹。" ;;
    HeroCard_Stavik_Brakka) echo "盾墙：生命极高，挡在最前面拖住敌人。" ;;
    HeroCard_Ruvvet_Pyrelle) echo "爆破手：放下后不久引爆自己，重创周围九格里的所有敌人。" ;;
    HeroCard_Ambrel_Gulvane) echo "炮手：抛射炮弹；技能让目标周围的敌人陷入眩晕。" ;;
    HeroCard_Nessim_Duvessa) echo "追踪射手：同时锁定最近的两个敌人，子弹会拐弯，哪一行都打得到。" ;;
    HeroCard_Fentrel_Umbrin) echo "重锤：敌人来到面前时跃起砸下，一击重伤。" ;;
    HeroCard_Quillon) echo "技能每次发动都会落下一个阳光。" ;;
    HeroCard_Sorrel_Pellory) echo "治疗者：身边的英雄受伤时，五秒内每秒为周围英雄恢复生命。" ;;
    HeroCard_Corvin_Velsha) echo "控场者：眩晕周围九格里的敌人，并伤害同一行被眩晕的敌人。" ;;
    HeroCard_Brindle_Eskavel) echo "守卫：敌人来到面前时舞起刀刃，十秒内不停伤害面前的敌人。" ;;
    HeroCard_Harrow_Rudmar) echo "冲锋手：用火铳射击；敌人逼近时放出冲锋武器，沿本行横扫敌人。" ;;
    *) echo "" ;;
  esac
}
enemy_role() {
  case "$1" in
    Enemy_Fizzlet) echo "投掷者，跑得快、血量少。" ;;
    Enemy_Grindle) echo "投掷者，更耐打。" ;;
    Enemy_Pruddle) echo "投掷者，速度最快。" ;;
    Enemy_Thornvale) echo "精英：会举盾防御。" ;;
    Enemy_Crestmaw) echo "精英：会突然冲刺。" ;;
    *) echo "" ;;
  esac
}
# "HeroCard_Tovrin_Orlune" shows as "Tovrin Orlune".
display_name() { sed -e 's/^HeroCard_//' -e 's/^Enemy_//' -e 's/_/ /g' <<<"$1"; }

{
  cat <<'END'
<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Embervale · 玩法说明</title>
<style>
  body { margin: 0; background: #1b1410; color: #f6eedd; font: 17px/1.6 "Noto Sans CJK SC", "WenQuanYi Micro Hei", sans-serif; }
  header { text-align: center; padding: 36px 16px 12px; background: linear-gradient(#151533, #4a2740 70%, #1b1410); }
  h1 { font-size: 64px; margin: 0; color: #ffd76b; text-shadow: 0 4px 0 #47170a, 0 0 24px #e8802e; letter-spacing: 2px; }
  header p { margin: 4px 0 0; color: #f3d9b0; }
  main { max-width: 1100px; margin: 0 auto; padding: 0 20px 48px; }
  h2 { color: #ffd76b; border-bottom: 2px solid #8a5a2b; padding-bottom: 4px; margin-top: 40px; }
  .wide { width: 100%; border-radius: 14px; border: 3px solid #f2b24f; display: block; }
  .rules li { margin: 4px 0; }
  kbd { background: #3a2a1e; border: 1px solid #8a5a2b; border-radius: 5px; padding: 0 6px; font-family: inherit; }
  .grid { display: grid; grid-template-columns: repeat(auto-fill, minmax(230px, 1fr)); gap: 16px; }
  .card { background: #2b1d14; border: 2px solid #8a5a2b; border-radius: 14px; padding: 12px; text-align: center; }
  .card img { height: 210px; max-width: 100%; object-fit: contain; border-radius: 10px; background: #3d6b2b; }
  .card h3 { margin: 8px 0 2px; color: #ffe3a3; font-size: 19px; }
  .card .stats { color: #f2b24f; font-size: 15px; }
  .card p { margin: 6px 0 0; font-size: 15px; color: #e9dcc4; }
  .note { color: #bba88c; font-size: 14px; }
</style>
</head>
<body>
<header>
  <h1>Embervale</h1>
  <p>守住六条小路，挡住无尽的残像</p>
</header>
<main>
<img class="wide" src="img/battle.png" alt="一场进行中的战斗">
<h2>玩法</h2>
<ul class="rules">
  <li>敌人从右边沿六条小路走来；任何一个走到左边的防线，战斗就结束。</li>
  <li>点击落下的阳光收集它（每个 +25）。顶部卡牌栏里的卡牌标着价格，冷却结束、阳光足够时，把卡牌拖到草地的空格上放下英雄。</li>
  <li>武器卡拖到英雄身上，为他换上新的武器。</li>
  <li>点击英雄打开小面板：<b>技能</b>购买他的技能，<b>属性</b>升级他的属性，<b>移除</b>把他撤下；铲子也能移除英雄。</li>
END
  if [ ${#champion_forms[@]} -gt 0 ]; then
    echo '  <li>敌人倒下会充能召唤条；充到 100 可以召唤冠军 Halvra，充满 200 召唤更强的第二形态。</li>'
  fi
  cat <<'END'
  <li>战斗没有最后一波：坚守得越久、击败的敌人越多，得分越高。</li>
</ul>
<h2>操作</h2>
<ul class="rules">
  <li>鼠标或触屏：点击、拖动。</li>
  <li><kbd>Enter</kbd> 在主菜单开始游戏；<kbd>Esc</kbd> 先关闭打开的面板，再暂停或继续战斗；<kbd>F11</kbd> 或 <kbd>Alt</kbd>+<kbd>Enter</kbd> 切换全屏。</li>
  <li>主菜单可以调节音乐和音效音量，并选择战斗音乐：Hollowmere、Cindergate 或 Starfallow。</li>
</ul>
<h2>英雄</h2>
<div class="grid">
END
  while IFS=, read -r key cost; do
    [ -f "$out/img/$key.png" ] || continue
    printf '  <div class="card"><img src="img/%s.png" alt="%s"><h3>%s</h3><div class="stats">%s 阳光</div><p>%s</p></div>\n' \
      "$key" "$(display_name "$key")" "$(display_name "$key")" "$cost" "$(hero_role "$key")"
  done <<<"$heroes"
  cat <<'END'
</div>
<p class="note">武器卡（太刀、长剑、阔刀、火铳、Volkan、Garrow）拖到英雄身上即可换装。</p>
END
  if [ ${#champion_forms[@]} -gt 0 ]; then
    echo '<h2>冠军 Halvra</h2>'
    echo '<div class="grid">'
    for form in "${champion_forms[@]}"; do
      if [ "$form" = 1 ]; then caption="第一形态：召唤条达到 100 时召唤。"; else caption="第二形态：召唤条充满 200 时召唤，更加强大。"; fi
      printf '  <div class="card"><img src="img/Champion_%s.png" alt="Halvra"><h3>Halvra</h3><p>%s会自己寻找敌人、打出三段连击，召唤条耗尽时离场。</p></div>\n' "$form" "$caption"
    done
    echo '</div>'
  fi
  cat <<'END'
<h2>敌人</h2>
<div class="grid">
END
  while IFS=, read -r key health attack speed score; do
    [ -f "$out/img/$key.png" ] || continue
    printf '  <div class="card"><img src="img/%s.png" alt="%s"><h3>%s</h3><div class="stats">生命 %s · 攻击 %s · 速度 %s · %s 分</div><p>%s</p></div>\n' \
      "$key" "$(display_name "$key")" "$(display_name "$key")" "$health" "$attack" "$speed" "$score" "$(enemy_role "$key")"
  done <<<"$enemies"
  cat <<'END'
</div>
<h2>主菜单</h2>
<img class="wide" src="img/menu.png" alt="主菜单">
<p class="note">所有图片都取自游戏本身。</p>
</main>
</body>
</html>
END
} >"$out/index.html"

echo "how-to-play: wrote $out/index.html with $(ls "$out"/img/*.png | wc -l) pictures"
if [ ${#missing[@]} -gt 0 ]; then echo "how-to-play: not in the game yet, left out: ${missing[*]}"; fi
