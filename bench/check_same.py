#!/usr/bin/env python3
# Compares two questionnaire builds' bank check on many banks: the --check report with its exit
# status, and the warning a run prints at its start, must be the same bytes. The banks are the
# sample bank, the fuzz corpus and mutations of the sample (edited bytes, lines added, dropped
# or joined, LF or CR line ends, UTF-8 text, tabs, control bytes, a 0x1A, very long lines).
# Usage: check_same.py OLD NEW [MUTATIONS [SEED]]   (exit status 1 when some bank differs)
import os, random, subprocess, sys, tempfile

here = os.path.dirname(os.path.realpath(__file__))
old, new = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2])
count = int(sys.argv[3]) if len(sys.argv) > 3 else 300
rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 20)
sample = open(os.path.join(here, "..", "examples", "test-psy.txt"), "rb").read()


def lines_of(data):
    return data.split(b"\r\n")


def mutate(data):
    lines = lines_of(data)
    for _ in range(rng.choice((1, 1, 2, 3, 6))):
        kind = rng.randrange(12)
        i = rng.randrange(len(lines))
        if kind == 0:  # a line dropped (a block of 4 lines)
            del lines[i]
        elif kind == 1:  # a line added (a block of 6 lines)
            lines.insert(i, rng.choice((b"", b"Que faire ?", b"Pourquoi ?", b"x" * 40, lines[i])))
        elif kind == 2:  # two lines joined by a lone LF
            if i + 1 < len(lines):
                lines[i:i + 2] = [lines[i] + b"\n" + lines[i + 1]]
        elif kind == 3:  # bytes edited
            line = bytearray(lines[i])
            for _ in range(rng.randint(1, 4)):
                if line:
                    line[rng.randrange(len(line))] = rng.choice(b"lgaA?123 \t\x01\x7f\x82\xc3\xa9\xe2\x80")
            lines[i] = bytes(line)
        elif kind == 4:  # UTF-8 text
            lines[i] = lines[i].decode("cp850").encode("utf-8") + "é œ".encode("utf-8")
        elif kind == 5:  # a very long line
            lines[i] = lines[i] + rng.choice((b".", b"l", b" ", b"ab ", b"\x82")) * rng.choice((100, 5000, 70000))
        elif kind == 6:  # short or plain statements and answers
            lines[i] = rng.choice((b"Que faire ?", b"Pourquoi ?", b"a" * 40, b"1", b"  2 : non", b"Oui"))
        elif kind == 7:  # lines cut off at the end
            lines = lines[:rng.randrange(len(lines) + 1)]
        elif kind == 8:  # a 0x1A inside
            lines[i] = lines[i] + b"\x1a" + rng.choice((b"", b"reste"))
        elif kind == 9:  # lines added after the 400th
            lines += [b"", b"en trop", b" "][: rng.randint(1, 3)]
        elif kind == 10:  # markers on a code line
            lines[i] = rng.choice((b"Q l", b"lz", b"ga gb lc", b"Q99 l", b"l", b"")) + lines[i][:rng.randint(0, 5)]
        else:  # a lone CR or a CR CR LF
            lines[i] = lines[i] + rng.choice((b"\r", b"\r\r", b"\n\n"))
        if not lines:
            lines = [b""]
    end = rng.choice((b"\r\n", b"\r\n", b"\n", b"\r"))
    if end != b"\r\n" and rng.random() < 0.5:
        return end.join(lines)
    return b"\r\n".join(lines)


def banks():
    yield "sample", sample
    corpus = os.path.join(here, "..", "fuzz", "corpus")
    for name in sorted(os.listdir(corpus)):
        yield "corpus/" + name, open(os.path.join(corpus, name), "rb").read()
    for n in range(count):
        yield "mutation %d" % n, mutate(sample)


def check(prog, folder):
    r = subprocess.run([prog, "--check"], cwd=folder, capture_output=True, env=env, timeout=60)
    return r.returncode, r.stdout, r.stderr


def warning(prog, folder):
    # A run stops at the result file, a folder here, right after the bank's warning.
    r = subprocess.run([prog], cwd=folder, capture_output=True, env=env, stdin=subprocess.DEVNULL, timeout=60)
    return r.returncode, r.stderr


env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
env["LC_ALL"] = "C"
differ = 0
total = 0
with tempfile.TemporaryDirectory() as work:
    os.mkdir(os.path.join(work, "resultat.txt"))
    bank = os.path.join(work, "test-psy.txt")
    for name, data in banks():
        with open(bank, "wb") as out:
            out.write(data)
        total += 1
        for what, run in (("--check", check), ("warning", warning)):
            a, b = run(old, work), run(new, work)
            if a != b:
                differ += 1
                keep = os.path.join(tempfile.gettempdir(), "check_same_%d.txt" % differ)
                with open(keep, "wb") as out:
                    out.write(data)
                print("%s: %s differs (bank kept as %s)" % (name, what, keep))
print("%d banks, %d differences" % (total, differ))
sys.exit(1 if differ else 0)
