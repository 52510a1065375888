#!/usr/bin/env bash
# Draws the program's artwork (labels, icon, splash) with ImageMagick. The images are
# committed; run this again only to change them: tools/artwork/make-images.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
IM=/usr/bin/convert
sans=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
sansr=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
hebrew=/usr/share/fonts/truetype/culmus/DavidCLM-Bold.otf
orange='#f5a623'
ink='#2b2b2b'

# An orange tab with dark letters, `width` x 16 pixels, rounded at the top right.
tab() {
  local out=$1 width=$2 text=$3
  "$IM" -size "${width}x16" xc:none -fill "$orange" \
    -draw "roundrectangle 0,0 $((width - 1)),22 5,5" \
    -font "$sans" -pointsize 11 -fill "$ink" -gravity west -annotate +4+0 "$text" \
    -strip "$out"
}

tab resources/images/bitmap163.png 41 "Verb:"
tab resources/images/bitmap162.png 54 "Verb list:"
tab share/img/vcf_e.png 150 "Verb Conjugation Forms:"
tab share/img/trn_e.png 78 "Translation:"
tab share/img/bin_e.png 62 "Binyans:"

# The small square between the Hebrew and the Russian column of a translation row.
"$IM" -size 7x7 xc:'#7f9db9' -fill "$orange" -draw "rectangle 2,2 4,4" -strip share/img/sqr_s.gif

# Icon 177: the letter pe on a blue rounded square with an orange bar.
for size in 16 32 48 128; do
  r=$((size / 6)); bar=$((size / 8))
  "$IM" -size "${size}x${size}" xc:none -fill '#2f5d8a' \
    -draw "roundrectangle 0,0 $((size - 1)),$((size - 1)) $r,$r" \
    -fill "$orange" -draw "rectangle $((size / 6)),$((size - bar - size / 8)) $((size - size / 6)),$((size - size / 8))" \
    -font "$hebrew" -pointsize $((size * 3 / 4)) -fill white -gravity center -annotate +0-$((size / 12)) 'פ' \
    -strip "resources/images/icon177-${size}.png"
done
cp resources/images/icon177-48.png share/img/quilmora.png

# Splash 181, 502 x 273. ImageMagick draws Hebrew in stored order, so it is written reversed.
"$IM" -size 502x273 gradient:'#ffffff-#e8eef5' \
  -fill "$orange" -draw "rectangle 0,228 501,236" \
  -fill '#2f5d8a' -draw "rectangle 0,0 501,6" \
  -font "$sans" -pointsize 40 -fill '#2f5d8a' -gravity northwest -annotate +32+46 "Quilmora" \
  -font "$sansr" -pointsize 16 -fill "$ink" -annotate +34+100 "Hebrew verb conjugation for learners" \
  -font "$sansr" -pointsize 16 -fill "$ink" -annotate +34+124 "Спряжение ивритских глаголов" \
  -font "$hebrew" -pointsize 54 -fill '#2f5d8a' -gravity northeast -annotate +34+120 'בתַכָּ' \
  -font "$sansr" -pointsize 12 -fill '#5a6b7d' -gravity southwest -annotate +34+12 "Version 1.2" \
  -type TrueColor -strip resources/images/bitmap181.png
