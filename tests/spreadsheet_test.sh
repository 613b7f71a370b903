#!/usr/bin/env bash
# The export as a French spreadsheet reads it: kept results of every kind and names made to
# split or to compute, imported by LibreOffice Calc headless with its default separators and
# with ";" alone, then read back cell by cell. Exits 77 (skipped) where soffice is missing.
# Usage: spreadsheet_test.sh REVIDUDAREZ MIRELON SAMPLE-BANK
set -euo pipefail

questionnaire=$1 advisor=$2 bank=$3
command -v soffice >/dev/null || { echo "soffice is missing: skipped"; exit 77; }
command -v python3 >/dev/null || { echo "python3 is missing: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$bank" test-psy.txt

for shift in 1 2; do
  for i in $(seq 80); do printf '%d\n%d\n' $(((i + shift) % 3 + 1)) $(((i * shift) % 3)); done |
    "$questionnaire" --console >/dev/null
done
made=(resultats/resultat-*.txt)
mv "${made[0]}" whole.txt
mv "${made[1]}" other.txt
head -c 500 whole.txt >cut.txt
cp whole.txt 'resultats/Zoé-2027-01-03-170458.txt'
cp cut.txt resultats/resultat-2027-01-03-170458-2-incomplet.txt
cp other.txt resultats/resultat-2027-01-03-170458-10.txt
cp whole.txt resultats/resultat-2027-01-03-170458-3.txt
cp whole.txt resultats/0012-2027-01-03-170459.txt
names=('=1+1.txt' '+1' '-2.txt' '@SUM(A1).txt' $'\t=1.txt' 'a,b;c.txt' 'é "x".txt' '0042' '1e3')
for n in "${names[@]}"; do cp -- other.txt "$n"; done
"$advisor" --csv resultats -- "${names[@]}" >export.csv

profile="file://$work/profile"
check() {  # FILTER LABEL
  rm -rf out && mkdir out
  soffice "-env:UserInstallation=$profile" --headless --convert-to fods --infilter="$1" --outdir out export.csv >/dev/null 2>&1
  [ -s out/export.fods ] || { echo "FAIL ($2): LibreOffice made no sheet"; exit 1; }
  python3 - "$2" export.csv out/export.fods <<'PY'
import csv, re, sys, xml.etree.ElementTree as ET
label, source, sheet = sys.argv[1:]
ns = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
      "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
      "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}
T, O = "{%s}" % ns["table"], "{%s}" % ns["office"]
rows = list(csv.reader(open(source, encoding="utf-8-sig", newline=""), delimiter=";"))
def text_of(cell):
    out = []
    for p in cell.findall("text:p", ns):
        s = (p.text or "")
        for child in p:
            tag = child.tag.split("}")[1]
            s += {"s": " " * int(child.get("{%s}c" % ns["text"], "1")), "tab": "\t", "line-break": "\n"}.get(tag, "") + (child.tail or "")
        out.append(s)
    return "\n".join(out)
cells = []
for row in ET.parse(sheet).getroot().iter(T + "table-row"):
    line = []
    for cell in row:
        if cell.tag not in (T + "table-cell", T + "covered-table-cell"):
            continue
        repeat = int(cell.get(T + "number-columns-repeated", "1"))
        line += [cell] * min(repeat, 100)
    cells.append(line)
faults = []
for r, row in enumerate(rows):
    for c, field in enumerate(row):
        cell = cells[r][c] if r < len(cells) and c < len(cells[r]) else None
        if cell is None:
            faults.append(f"row {r + 1} column {c + 1}: no cell for {field!r}")
            continue
        if cell.get(T + "formula"):
            faults.append(f"row {r + 1} column {c + 1}: a formula {cell.get(T + 'formula')!r}")
        kind = cell.get(O + "value-type")
        if r > 0 and c == 2:
            if kind != "date" or cell.get(O + "date-value") != field:
                faults.append(f"row {r + 1}: the date {field!r} read as {kind} {cell.get(O + 'date-value')!r}")
        elif r > 0 and c >= 4:
            got = cell.get(O + "value")
            if field == "" and kind is not None or field != "" and (kind != "float" or got != field):
                faults.append(f"row {r + 1} column {c + 1} ({rows[0][c]}): {field!r} read as {kind} {got!r}")
        else:
            if field != "" and (kind != "string" or text_of(cell) != field):
                faults.append(f"row {r + 1} column {c + 1}: {field!r} read as {kind} {text_of(cell)!r}")
    extra = [x for x in cells[r][len(row):] if x.get(O + "value-type")] if r < len(cells) else []
    if extra:
        faults.append(f"row {r + 1}: {len(extra)} cells past its {len(row)} fields")
if len(rows) != 1 + 5 + 9 or len(rows[0]) != 33 or rows[0][2] != "modifié le" or rows[0][21] != "7 marcher, courrir : groupe":
    faults.append(f"the export itself: {len(rows)} rows, header {rows[0][:5]}")
for f in faults:
    print(f"FAIL ({label}): {f}")
sys.exit(1 if faults else 0)
PY
}
check "CSV:44/59/9,34,76,1,,1036,false,false" "default separators"
check "CSV:59,34,76,1,,1036,false,false" "semicolon only"
echo "ok"
