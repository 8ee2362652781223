# Shared by loudness.sh and flashes.sh: a child slapping the screen with both hands,
# as script lines for the toy's headless harness.
# Ten fingertips of two hands: one on the left wall, one on the doors (design units).
slap_hands="60 330 110 290 160 280 210 300 250 380 300 330 350 290 400 280 450 300 490 380"
# slaps RATE START SECONDS FINGERS: the first FINGERS fingers landing together RATE
# times a second from START for SECONDS, each slap lifted after 0.08 s.
slaps() {
  awk -v rate="$1" -v start="$2" -v secs="$3" -v fingers="$4" -v hands="$slap_hands" 'BEGIN {
    split(hands, p, " ");
    for (k = 0; k < int(secs * rate + 0.5); k++) {
      t = start + k / rate;
      for (f = 0; f < fingers; f++) printf "at %.4f down %d %s %s\n", t, f, p[2*f+1], p[2*f+2];
      for (f = 0; f < fingers; f++) printf "at %.4f up %d\n", t + 0.08, f;
    } }'
}
