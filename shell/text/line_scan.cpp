// Line-end searches: the plain reference body, byte by byte, and the choice of the fastest
// method this processor runs (chosen once at run time; the vector bodies: line_scan_x86.cpp).
#include "shell/text/line_scan.h"

#include "platform/line_rules.h"
#include "shell/text/line_scan_x86.h"

namespace shell::scan {

Stop plain_line_ends(const char* p, std::size_t n, std::size_t count) {
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] == kCr) {
      if (--count == 0) return {i, 0, false};
    } else if (p[i] == kEndOfFile) {
      return {i, count, true};
    }
  }
  return {n, count, false};
}

bool can_run(Method method) {
  switch (method) {
    case Method::plain: return true;
#if defined(__x86_64__)
    case Method::sse2: return true;
    case Method::avx2: return has_avx2();
#endif
    default: return false;
  }
}

namespace {

using Search = Stop (*)(const char*, std::size_t, std::size_t);

Search fastest() {
#if defined(__x86_64__)
  return has_avx2() ? avx2_line_ends : sse2_line_ends;
#else
  return plain_line_ends;
#endif
}

// Chosen once, before main.
const Search kFastest = fastest();

// A vector method's search, finished by the reference body where the vectors ended short of a stop.
Stop finish(Stop s, const char* p, std::size_t n) {
  if (s.left == 0 || s.end || s.at == n) return s;
  Stop rest = plain_line_ends(p + s.at, n - s.at, s.left);
  rest.at += s.at;
  return rest;
}

}  // namespace

Stop file_line_ends(const char* p, std::size_t n, std::size_t count) { return finish(kFastest(p, n, count), p, n); }

Stop file_line_ends(Method method, const char* p, std::size_t n, std::size_t count) {
  switch (method) {
#if defined(__x86_64__)
    case Method::sse2: return finish(sse2_line_ends(p, n, count), p, n);
    case Method::avx2: return finish(avx2_line_ends(p, n, count), p, n);
#endif
    default: return plain_line_ends(p, n, count);
  }
}

std::size_t plain_line_stops(const char* p, std::size_t n, std::size_t* at, std::size_t max) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < n && count < max; ++i) {
    if (p[i] == kCr) {
      at[count++] = i;
    } else if (p[i] == kEndOfFile) {
      at[count++] = i;
      break;
    }
  }
  return count;
}

#if defined(__x86_64__)
namespace {

// A vector method's list, finished by the reference body where the vectors ended short of the
// span's end with room left.
std::size_t finish_list(StopList list, const char* p, std::size_t n, std::size_t* at, std::size_t max) {
  if (list.end || list.count == max || list.searched == n) return list.count;
  const std::size_t rest = plain_line_stops(p + list.searched, n - list.searched, at + list.count, max - list.count);
  for (std::size_t k = list.count; k < list.count + rest; ++k) at[k] += list.searched;
  return list.count + rest;
}

}  // namespace
#endif

std::size_t file_line_stops(const char* p, std::size_t n, std::size_t* at, std::size_t max) {
#if defined(__x86_64__)
  static const bool avx2 = has_avx2();
  return file_line_stops(avx2 ? Method::avx2 : Method::sse2, p, n, at, max);
#else
  return plain_line_stops(p, n, at, max);
#endif
}

std::size_t file_line_stops(Method method, const char* p, std::size_t n, std::size_t* at, std::size_t max) {
  switch (method) {
#if defined(__x86_64__)
    case Method::sse2: return finish_list(sse2_line_stops(p, n, at, max), p, n, at, max);
    case Method::avx2: return finish_list(avx2_line_stops(p, n, at, max), p, n, at, max);
#endif
    default: return plain_line_stops(p, n, at, max);
  }
}

std::size_t console_stop(const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] == kCr || p[i] == kLf || p[i] == kEndOfFile) return i;
  return n;
}

}  // namespace shell::scan
