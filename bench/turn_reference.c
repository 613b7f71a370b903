/* The least work a question turn's I/O allows, in plain C, to compare the questionnaire with:
   for each question it opens the bank, reads it with one buffered read, finds line ends with
   memchr, skips 5q-5 lines, copies the code line to the result file and four display lines to
   standard output, reads two integers from standard input, writes the "c/f" line, flushes the
   result file and closes the bank. Run in a folder holding test-psy.txt; without it, or when
   the result file cannot be created (a folder named resultat.txt), it stops before the first
   turn, as the questionnaire does. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char* bank;
static size_t bank_cap;

/* Reads the whole bank into `bank`; returns its size. */
static size_t read_bank(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) exit(1);
  size_t want = (size_t)st.st_size;
  if (want + 1 > bank_cap) {
    bank_cap = want + 1;
    bank = realloc(bank, bank_cap);
    if (!bank) exit(1);
  }
  size_t got = 0;
  while (got < want) {
    ssize_t n = read(fd, bank + got, want - got);
    if (n <= 0) break;
    got += (size_t)n;
  }
  return got;
}

/* Position after the line end of the line starting at p (CR, and an LF after it). */
static const char* next_line(const char* p, const char* end) {
  const char* cr = memchr(p, '\r', (size_t)(end - p));
  if (!cr) return end;
  ++cr;
  if (cr < end && *cr == '\n') ++cr;
  return cr;
}

static void copy_line(const char* p, const char* end, FILE* to) {
  const char* cr = memchr(p, '\r', (size_t)(end - p));
  fwrite(p, 1, (size_t)((cr ? cr : end) - p), to);
  fwrite("\r\n", 1, 2, to);
}

static int read_number(void) {
  int c, value = 0, negative = 0;
  while ((c = getc_unlocked(stdin)) != EOF && c <= ' ') {
  }
  if (c == '-') {
    negative = 1;
    c = getc_unlocked(stdin);
  }
  for (; c >= '0' && c <= '9'; c = getc_unlocked(stdin)) value = value * 10 + (c - '0');
  while (c != EOF && c != '\n') c = getc_unlocked(stdin);
  return negative ? -value : value;
}

static void put_number(int v, FILE* to) {
  char digits[12];
  int n = 0;
  unsigned u = v < 0 ? 0u - (unsigned)v : (unsigned)v;
  do digits[n++] = (char)('0' + u % 10);
  while ((u /= 10) != 0);
  if (v < 0) putc_unlocked('-', to);
  while (n > 0) putc_unlocked(digits[--n], to);
}

int main(void) {
  int fd = open("test-psy.txt", O_RDONLY);
  if (fd < 0) return 1;
  close(fd);
  FILE* result = fopen("resultat.txt", "wb");
  if (!result) return 1;
  for (int q = 1; q <= 80; ++q) {
    fd = open("test-psy.txt", O_RDONLY);
    if (fd < 0) return 1;
    size_t size = read_bank(fd);
    const char* p = bank;
    const char* end = bank + size;
    for (int n = 0; n < 5 * q - 5; ++n) p = next_line(p, end);
    copy_line(p, end, result);
    p = next_line(p, end);
    for (int n = 0; n < 4; ++n) {
      copy_line(p, end, stdout);
      p = next_line(p, end);
    }
    int c = read_number();
    put_number(c, result);
    putc_unlocked('/', result);
    fputs(" \r\nR\x82ponse de m\x82moire(0), instinct(1),\r\n           autre(intelligence,etc...)(2)\r\n", stdout);
    int f = read_number();
    put_number(f, result);
    fwrite("\r\n", 1, 2, result);
    fflush(result);
    close(fd);
  }
  fclose(result);
  return 0;
}
