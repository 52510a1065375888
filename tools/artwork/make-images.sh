#!/usr/bin/env bash
# Draws the program's artwork (labels, icon, splash) with ImageMagick. The images are
# committed; run this again only to change them: tools/artwork/make-images.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh artwork
IM=/usr/bin/convert
sans=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
sansr=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
hebrew=/usr/share/fonts/truetype/culmus/DavidCLM-Bold.otf
hebrew_sans=/usr/share/fonts/truetype/culmus/NachlieliCLM-Bold.otf
orange='#f5a623'
ink='#2b2b2b'

# An orange tab with dark letters, 16 pixels high and as wide as its text needs, rounded
# at the top right.
tab() {
  local out=$1 text=$2 font=${3:-$sans} size=${4:-11} width=${5:-}
  if [ -z "$width" ]; then
    width=$(( $("$IM" -font "$font" -pointsize "$size" label:"$text" -format %w info:) + 14 ))
  fi
  "$IM" -size "${width}x16" xc:none -fill "$orange" \
    -draw "roundrectangle 0,0 $((width - 1)),22 5,5" \
    -font "$font" -pointsize "$size" -fill "$ink" -gravity west -annotate +4+0 "$text" \
    -strip "$out"
}

# The section labels of the page (share/img, suffix _e, _r, _h by interface language) and
# of the window (bitmaps: English 163 and 162, Russian 263 and 262, Hebrew 363 and 362).
tab resources/images/bitmap163.png "Verb:" "$sans" 11 41
tab resources/images/bitmap162.png "Verb list:" "$sans" 11 54
tab share/img/vcf_e.png "Verb Conjugation Forms:" "$sans" 11 150
tab share/img/trn_e.png "Translation:" "$sans" 11 78
tab share/img/bin_e.png "Binyans:" "$sans" 11 62

tab resources/images/bitmap263.png "Глагол:"
tab resources/images/bitmap262.png "Список глаголов:"
tab share/img/vcf_r.png "Формы спряжения глагола:"
tab share/img/trn_r.png "Перевод:"
tab share/img/bin_r.png "Биньяны:"

# ImageMagick draws letters in stored order, left to right: a Hebrew label is handed to it
# reversed (unpointed text reverses letter by letter).
hebrew_tab() {
  tab "$1" "$(python3 -c 'import sys; print(sys.argv[1][::-1])' "$2")" "$hebrew_sans" 12
}
hebrew_tab resources/images/bitmap363.png "פועל:"
hebrew_tab resources/images/bitmap362.png "רשימת פעלים:"
hebrew_tab share/img/vcf_h.png "צורות נטיית הפועל:"
hebrew_tab share/img/trn_h.png "תרגום:"
hebrew_tab share/img/bin_h.png "בניינים:"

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

# Splash 181, 502 x 273. Its Hebrew word is written in drawing order (see tab above).
"$IM" -size 502x273 gradient:'#ffffff-#e8eef5' \
  -fill "$orange" -draw "rectangle 0,228 501,236" \
  -fill '#2f5d8a' -draw "rectangle 0,0 501,6" \
  -font "$sans" -pointsize 40 -fill '#2f5d8a' -gravity northwest -annotate +32+46 "Quilmora" \
  -font "$sansr" -pointsize 16 -fill "$ink" -annotate +34+100 "Hebrew verb conjugation for learners" \
  -font "$sansr" -pointsize 16 -fill "$ink" -annotate +34+124 "Спряжение ивритских глаголов" \
  -font "$hebrew" -pointsize 54 -fill '#2f5d8a' -gravity northeast -annotate +34+120 'בתַכָּ' \
  -font "$sansr" -pointsize 12 -fill '#5a6b7d' -gravity southwest -annotate +34+12 "Version 1.2" \
  -type TrueColor -strip resources/images/bitmap181.png
