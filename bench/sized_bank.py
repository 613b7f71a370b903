# Writes a bench bank of 80 questions: code line "Qnn <marker><category> #n", then four display
# lines of SIZE bytes each with their CR LF (code page 850 text). Usage: sized_bank.py SIZE PATH
import sys

size, path = int(sys.argv[1]), sys.argv[2]
text = b"Une r\x82ponse possible \x85 la question pos\x82e, parmi d'autres. "
letters = b"abcdefghiABCDEFGHI"
with open(path, "wb") as out:
    for q in range(1, 81):
        marker = b"l" if q % 2 else b"g"
        out.write(b"Q%02d %s%c #%d\r\n" % (q, marker, letters[q % 18], q))
        for n in range(4):
            body = (b"%d.%d " % (q, n) + text * (size // len(text) + 1))[: size - 2]
            out.write(body + b"\r\n")
