// Blocks that look shifted. Each line gets a few yes-or-no features; each of the five
// positions of a block gets the majority of its lines over the bank's whole blocks. A code
// line nearer a display position's majority than the code lines', or a display line nearer
// the code lines' majority than its own position's, is out of place.
#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "bank_check/bank_findings.h"
#include "bank_check/finding_words.h"

namespace bank_check {
namespace {

constexpr int kFeatures = 7;
// The features of a line as bits, feature f at bit f, so that two lines compare in one step.
using Shape = unsigned;

Shape shape_of(const LineShape& s) {
  const bool f[kFeatures] = {s.marker, s.numbered, s.sentence, s.long_line, s.question, s.empty, s.indented};
  Shape bits = 0;
  for (int i = 0; i < kFeatures; ++i) bits |= static_cast<Shape>(f[i]) << i;
  return bits;
}

// The number of features in which two lines differ, from a table of the bits set in each
// of the 128 shapes.
constexpr std::array<unsigned char, 1 << kFeatures> kBitsSet = [] {
  std::array<unsigned char, 1 << kFeatures> n{};
  for (unsigned i = 0; i < n.size(); ++i) n[i] = static_cast<unsigned char>(std::popcount(i));
  return n;
}();

int distance(Shape a, Shape b) { return kBitsSet[a ^ b]; }

// The bit of the feature "starts with the number of an answer".
constexpr Shape kNumbered = 1u << 1;

// Where the code lines' majority stands, judged from the answers: when exactly three
// positions, one after the other, hold numbered lines, they are the answers 1 to 3 and the
// code line is the position after them. -1 when the majorities do not show it.
int code_position_from_answers(const std::array<Shape, 5>& majority) {
  int numbered = 0, first = -1;
  for (int p = 0; p < 5; ++p) {
    if (!(majority[static_cast<std::size_t>(p)] & kNumbered)) continue;
    ++numbered;
    if (!(majority[static_cast<std::size_t>((p + 4) % 5)] & kNumbered)) first = p;
  }
  return numbered == 3 && (majority[static_cast<std::size_t>((first + 2) % 5)] & kNumbered) ? (first + 3) % 5 : -1;
}

const char* const kPositionNames[5] = {"la ligne de code", "l'\x82nonc\x82", "la r\x82ponse 1", "la r\x82ponse 2",
                                       "la r\x82ponse 3"};

}  // namespace

std::vector<bool> find_shifted_blocks(const BankText& bank, std::vector<Finding>& found) {
  std::vector<bool> shifted(80, false);
  // Whole blocks give the majorities; a last, partial block is judged on the lines it has.
  const int whole = static_cast<int>(std::min<std::size_t>(bank.lines.size() / 5, 80));
  const int blocks = static_cast<int>(std::min<std::size_t>((bank.lines.size() + 4) / 5, 80));
  if (whole == 0) return shifted;
  auto has = [&](int q, int p) { return static_cast<std::size_t>(5 * q + p) < bank.lines.size(); };
  // Each line's shape, found once: the turns below look at every line many times.
  std::vector<Shape> shapes;
  for (std::size_t i = 0; i < bank.lines.size() && i < static_cast<std::size_t>(kBankLines); ++i)
    shapes.push_back(shape_of(bank.lines[i].shape));
  auto shape = [&](int q, int p) { return shapes[static_cast<std::size_t>(5 * q + p)]; };

  // The majority shape of each position over the whole blocks, each block's lines voting at
  // the positions its turn gives them (at their own positions at first).
  std::array<Shape, 5> majority{};
  std::vector<int> turn(static_cast<std::size_t>(whole), 0);
  auto elect = [&] {
    std::array<std::array<int, kFeatures>, 5> votes{};
    for (int q = 0; q < whole; ++q)
      for (int p = 0; p < 5; ++p) {
        Shape s = shape(q, p);
        const std::size_t at = static_cast<std::size_t>((p + turn[static_cast<std::size_t>(q)]) % 5);
        for (int f = 0; f < kFeatures; ++f) votes[at][static_cast<std::size_t>(f)] += (s >> f) & 1;
      }
    majority = {};
    for (int p = 0; p < 5; ++p)
      for (int f = 0; f < kFeatures; ++f) majority[p] |= static_cast<Shape>(2 * votes[p][f] > whole) << f;
  };
  elect();

  // Each block's turn of the five majorities that fits it best, keeping `keep` on a tie. When
  // most blocks are shifted the majorities are too: the reference turn is the one that puts the
  // code lines' majority first (below).
  auto best_turn = [&](int q, int keep) {
    int best = keep, best_cost = 1 << 20;
    for (int t = 0; t < 5; ++t) {
      int cost = 0;
      for (int p = 0; p < 5 && has(q, p); ++p)
        cost += distance(shape(q, p), majority[static_cast<std::size_t>((p + t) % 5)]);
      if (cost < best_cost || (cost == best_cost && t == keep)) best = t, best_cost = cost;
    }
    return best;
  };
  // Blocks shifted by different amounts (two line-end faults far apart) blur the majorities:
  // each block's lines vote again at the positions its best turn gives them, until the turns
  // settle, so that the majorities are one block's shape whatever the shifts.
  for (int round = 0; round < 4; ++round) {
    bool moved = false;
    for (int q = 0; q < whole; ++q) {
      turn[static_cast<std::size_t>(q)] = best_turn(q, 0);
      moved = moved || turn[static_cast<std::size_t>(q)] != 0;
    }
    if (!moved) break;
    elect();
  }
  // The majorities' own order tells where the code lines stand when the answers show it, so
  // that a bank shifted from its first block on (its line 1 or 2 missing) is seen as shifted.
  const int anchored = code_position_from_answers(majority);
  const int ref = anchored >= 0 ? anchored : best_turn(0, 0);
  auto kind = [&](int k) { return majority[static_cast<std::size_t>((k + ref) % 5)]; };

  // For each block: how far its lines are shifted (0 when not), or the first line out of
  // place in a block that is not shifted (-1 when none).
  std::vector<int> shift(static_cast<std::size_t>(blocks), 0), misplaced(static_cast<std::size_t>(blocks), -1);
  for (int q = 0; q < blocks; ++q) {
    shift[static_cast<std::size_t>(q)] = (best_turn(q, ref) - ref + 5) % 5;
    if (shift[static_cast<std::size_t>(q)] != 0) continue;
    for (int p = 0; p < 5 && has(q, p) && misplaced[static_cast<std::size_t>(q)] < 0; ++p) {
      Shape s = shape(q, p);
      int to_code = distance(s, kind(0));
      int to_display = distance(s, kind(1));
      for (int d = 2; d < 5; ++d) to_display = std::min(to_display, distance(s, kind(d)));
      if (p == 0 ? to_display < to_code : to_code < distance(s, kind(p))) misplaced[static_cast<std::size_t>(q)] = p;
    }
  }
  auto off = [&](int q) {
    return shift[static_cast<std::size_t>(q)] != 0 || misplaced[static_cast<std::size_t>(q)] >= 0;
  };

  // One finding per run of follow-on blocks that look shifted.
  for (int q = 0; q < blocks;) {
    if (!off(q)) {
      ++q;
      continue;
    }
    int last = q;
    while (last + 1 < blocks && off(last + 1)) ++last;
    for (int b = q; b <= last; ++b) shifted[static_cast<std::size_t>(b)] = true;
    std::string span = q == last ? "la question " + std::to_string(q + 1)
                                 : "les questions " + std::to_string(q + 1) + " \x85 " + std::to_string(last + 1);
    int d = 0;  // the shift of the first shifted block of the run
    for (int b = q; b <= last && d == 0; ++b) d = shift[static_cast<std::size_t>(b)];
    const bool moved = shift[static_cast<std::size_t>(q)] != 0;
    // In a shifted block, the first line that fits the shifted position better than its own
    // (a block missing its question keeps its code line in place).
    int p = moved ? 0 : misplaced[static_cast<std::size_t>(q)];
    if (moved) {
      auto fits_shifted = [&](int at) {
        Shape s = shape(q, at);
        return distance(s, kind((at + d) % 5)) < distance(s, kind(at));
      };
      for (int at = 0; at < 5 && has(q, at); ++at)
        if (fits_shifted(at)) {
          p = at;
          break;
        }
    }
    std::string text = std::string("\x85 la place de ") + kPositionNames[p] + " de la question " +
                       std::to_string(q + 1) + ", une ligne qui a la forme ";
    if (moved && (p + d) % 5 != 0)
      text += std::string("de ") + kPositionNames[(p + d) % 5];
    else if (moved)
      text += "d'une ligne de code";
    else
      text += p == 0 ? "d'une ligne affich\x82"
                       "e"
                     : "d'une ligne de code";
    text +=
        " : les blocs de 5 lignes sont d\x82"
        "cal\x82s";
    const int by = d <= 2 ? d : 5 - d;
    if (d != 0) text += by == 1 ? std::string(" d'une ligne") : " de " + std::to_string(by) + " lignes";
    text += " pour " + span;
    const char* where = q == 0 ? "au d\x82""but" : "plus haut";
    if (d != 0)
      text += d <= 2 ? std::string(" (il en manque ") + where + " : un bloc de 4 lignes ?)"
                     : std::string(" (il y en a de trop ") + where + " : un bloc de 6 lignes ?)";
    text +=
        " ; le questionnaire y montre des lignes de code comme texte et copie des lignes de texte dans "
        "resultat.txt comme lignes de code, o\x97 mirelon cherche les marqueurs";
    const int line = bank.lines[static_cast<std::size_t>(5 * q + p)].editor_line;
    found.push_back({line, text,
                     "blocs de 5 lignes d\x82"
                     "cal\x82s (d\x8As la ligne " +
                         std::to_string(line) + ")"});
    q = last + 1;
  }
  return shifted;
}

}  // namespace bank_check
