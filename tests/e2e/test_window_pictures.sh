#!/usr/bin/env bash
# The replay tool's pictures are what the player saw: a short game in the
# real window with the stars on and the sprites switched from full to simple
# by their dialog in the middle of it, held at a few frames for screenshots
# and recorded; the tool's pictures of those frames from the recorded file
# equal the screenshots' client area pixel for pixel.
source "$(dirname "$0")/lib.sh"
e2e_libs dialogs game
e2e_start "$1"
find_replay_tool "$2"
replay_tool=$REPLAY_TOOL

mkdir -p "$HOME/.config/zekra"
printf '[General]\nbackground=on\nsprites=full\n' >"$HOME/.config/zekra/zekra.conf"
frames=(20 70 260 330 400)
hold_at_frames "${frames[@]}"

# The screen while the game holds at the frame, then on with the game.
shoot() {
    wait_held "$1"
    screenshot "$E2E_TMP/screen$1.png"
    client_crop "$E2E_TMP/screen$1.png" 0 0 320 420 "$E2E_TMP/window$1.png"
    let_go
}

launch_game
click_client 160 366  # Start
key_down space
key_down Left
shoot 20
key_up Left
key_down Right
shoot 70
# The sprite dialog while the game goes on behind it: simple sprites.
open_by_keys spr
dialog=$(wait_dialog spr)
click_dialog "$dialog" 40 64  # RadioButton2 "簡易" at (24, 56)
click_dialog "$dialog" 164 52  # OK at (136, 40)
wait_dialog_gone spr
focus_game
key_up Right
key_down Up
shoot 260
key_up Up
key_down Down
key_down Left
shoot 330
key_up Left
key_up Down
xdotool keyup space
shoot 400
close_game_ok 20

recorded=("$GAME_DIR"/replays/*.replay)
[ ${#recorded[@]} -eq 1 ] && [ -s "${recorded[0]}" ] || fail "not one recorded game: ${recorded[*]}"
grep -q '^keys' "${recorded[0]}" || fail "the recording holds no key changes"
grep -qx 'background on' "${recorded[0]}" || fail "the recording does not say the stars were on"
grep -qE '^stars [0-9]+$' "${recorded[0]}" || fail "the recording holds no star field seed"
grep -qx 'sprites full' "${recorded[0]}" || fail "the recording does not start with full sprites"
switched=$(sed -n 's/^spritesFrom \([0-9]*\) simple$/\1/p' "${recorded[0]}")
[ -n "$switched" ] && [ "$switched" -gt "${frames[1]}" ] && [ "$switched" -le "${frames[2]}" ] ||
    fail "the switch to simple sprites is not recorded between frames ${frames[1]} and ${frames[2]}: '$switched'"
"$replay_tool" "${recorded[0]}" --pictures "$E2E_TMP/pictures" --from "${frames[0]}" --to "${frames[-1]}" ||
    fail "the replay tool could not draw the recorded game"
for f in "${frames[@]}"; do
    picture=$(printf '%s/pictures/f%06d.png' "$E2E_TMP" "$f")
    differ=$(compare -metric AE "$E2E_TMP/window$f.png" "$picture" null: 2>&1 || true)
    [ "$differ" = "0" ] || fail "frame $f: $differ pixels differ between the window and the tool's picture"
done
# Not one still picture: the frames differ from each other.
differ=$(compare -metric AE "$E2E_TMP/window${frames[1]}.png" "$E2E_TMP/window${frames[-1]}.png" null: 2>&1 || true)
[ "$differ" != "0" ] || fail "the window showed the same picture in two frames far apart"
echo "PASS"
