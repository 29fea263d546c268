#!/usr/bin/env bash
# What the player sees, pixel by pixel: the waving title in title mode; after
# Start the score line, the ready banner, the ship and the falling stars.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
launch_game

sprites="$E2E_REPO/assets/sprites"
# Counts the pixels of one colour in a client rectangle of a screenshot.
count_colour() {  # shot x y w h colour
    client_crop "$1" "$2" "$3" "$4" "$5" "$E2E_TMP/crop.png"
    convert "$E2E_TMP/crop.png" -fill black +opaque "$6" -fill white -opaque "$6" -format '%[fx:int(mean*w*h+0.5)]' info:
}
# Pixels that differ between a client rectangle and a reference picture.
differences() {  # shot x y w h reference
    client_crop "$1" "$2" "$3" "$4" "$5" "$E2E_TMP/crop.png"
    compare -metric AE "$E2E_TMP/crop.png" "$6" null: 2>&1 || true
}

# Whether the client rectangle of a fresh screenshot (into file) differs
# from the same rectangle of an earlier one in more than `least` pixels.
changed_since() {  # earlier x y w h least file
    screenshot "$7"
    client_crop "$1" "$2" "$3" "$4" "$5" "$E2E_TMP/before.png"
    client_crop "$7" "$2" "$3" "$4" "$5" "$E2E_TMP/after.png"
    [ "$(compare -metric AE "$E2E_TMP/before.png" "$E2E_TMP/after.png" null: 2>&1 || true)" -gt "$6" ]
}

# Title: the lettering waves at window rows 100 to 158, nothing above.
wait_until 5 "no title on the window" client_has 0 100 320 59 '#FF0000' 500
cp "$E2E_TMP/poll.png" "$E2E_TMP/title1.png"
wait_until 5 "title: the wave does not move" changed_since "$E2E_TMP/title1.png" 0 100 320 59 0 "$E2E_TMP/title2.png"
red=$(count_colour "$E2E_TMP/title1.png" 0 100 320 59 '#FF0000')
[ "$red" -gt 500 ] || fail "title: only $red red pixels at rows 100 to 158"
[ "$(count_colour "$E2E_TMP/title1.png" 0 0 320 97 '#000000')" -eq $((320 * 97)) ] || fail "title: something above row 97"
[ "$(count_colour "$E2E_TMP/title1.png" 0 162 320 180 '#000000')" -eq $((320 * 180)) ] || fail "title: something below row 161"

# Start, then look while the ready banner is up (110 frames).
click_client 160 366
wait_until 5 "no score line after Start" client_has 10 5 110 30 '#00FFFF' 30
cp "$E2E_TMP/poll.png" "$E2E_TMP/play1.png"

[ "$(count_colour "$E2E_TMP/play1.png" 10 5 110 30 '#00FFFF')" -gt 30 ] || fail "no score text at (10, 5)"
[ "$(count_colour "$E2E_TMP/play1.png" 250 5 60 30 '#00FFFF')" -gt 15 ] || fail "no lives text at (250, 5)"
[ "$(count_colour "$E2E_TMP/play1.png" 0 0 9 35 '#00FFFF')" -le 3 ] || fail "text left of x 10"

convert "$sprites/ready.xpm" "$E2E_TMP/ready.png"
d=$(differences "$E2E_TMP/play1.png" 85 100 150 50 "$E2E_TMP/ready.png")
[ "$d" -eq 0 ] || fail "ready banner at (85, 100) differs in $d pixels"

# The ship on black is its sprite half exactly.
convert "$sprites/my.xpm" -crop 32x32+0+0 +repage "$E2E_TMP/ship.png"
d=$(differences "$E2E_TMP/play1.png" 144 383 32 32 "$E2E_TMP/ship.png")
[ "$d" -eq 0 ] || fail "ship at (144, 383) differs in $d pixels"

# Stars fall between the banner and the ship.
wait_until 5 "stars do not move" changed_since "$E2E_TMP/play1.png" 0 160 320 200 40 "$E2E_TMP/play2.png"
stars1=$(count_colour "$E2E_TMP/play1.png" 0 160 320 200 '#00FFFF')
stars2=$(count_colour "$E2E_TMP/play2.png" 0 160 320 200 '#00FFFF')
[ "$stars1" -gt 40 ] && [ "$stars2" -gt 40 ] || fail "too few stars: $stars1, $stars2"

close_game
wait_game_exit 10
echo "PASS"
