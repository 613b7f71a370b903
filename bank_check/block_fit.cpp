// Blocks that look shifted. Each line gets a few yes-or-no features; each of the five
// positions of a block gets the majority of its lines over the bank's whole blocks. A code
// line clearly nearer a display position's majority than the code lines', or a display line
// with the code lines' features clearly nearer their majority than its own position's, is out
// of place.
#include "bank_check/block_fit.h"

#include <algorithm>
#include <bit>

namespace bank_check {
namespace {

constexpr int kFeatures = 7;

Shape shape_of(const LineShape& s) {
  const bool f[kFeatures] = {s.marker, s.numbered, s.sentence, s.long_line, s.question, s.empty, s.indented};
  Shape bits = 0;
  for (int i = 0; i < kFeatures; ++i) bits |= static_cast<Shape>(f[i]) << i;
  return bits;
}

// The number of bits set in each of the 128 shapes (a table: the processor may lack a count).
constexpr std::array<unsigned char, 1 << kFeatures> kBitsSet = [] {
  std::array<unsigned char, 1 << kFeatures> n{};
  for (unsigned i = 0; i < n.size(); ++i) n[i] = static_cast<unsigned char>(std::popcount(i));
  return n;
}();

// The bit of the feature "starts with the number of an answer".
constexpr Shape kNumbered = 1u << 1;

// A cost no turn reaches.
constexpr int kNoCost = 1 << 20;

// The majority shape of each position over the whole blocks, each block's lines voting at the
// positions its turn gives them.
std::array<Shape, kBlockLines> elect(const BlockShapes& s, const std::vector<int>& turn) {
  std::array<std::array<int, kFeatures>, kBlockLines> votes{};
  for (int q = 0; q < s.whole; ++q)
    for (int p = 0; p < kBlockLines; ++p) {
      const Shape shape = s.at(q, p);
      const auto at = static_cast<std::size_t>((p + turn[static_cast<std::size_t>(q)]) % kBlockLines);
      for (int f = 0; f < kFeatures; ++f) votes[at][static_cast<std::size_t>(f)] += (shape >> f) & 1;
    }
  std::array<Shape, kBlockLines> majority{};
  for (std::size_t p = 0; p < majority.size(); ++p)
    for (int f = 0; f < kFeatures; ++f)
      majority[p] |= static_cast<Shape>(2 * votes[p][static_cast<std::size_t>(f)] > s.whole) << f;
  return majority;
}

// The turn of the five majorities that fits block q best, keeping `keep` on a tie.
int best_turn(const BlockShapes& s, const std::array<Shape, kBlockLines>& majority, int q, int keep) {
  int best = keep, best_cost = kNoCost;
  for (int t = 0; t < kBlockLines; ++t) {
    int cost = 0;
    for (int p = 0; p < kBlockLines && s.has(q, p); ++p)
      cost += distance(s.at(q, p), majority[static_cast<std::size_t>((p + t) % kBlockLines)]);
    if (cost < best_cost || (cost == best_cost && t == keep)) best = t, best_cost = cost;
  }
  return best;
}

// Blocks shifted by different amounts (two line-end faults far apart) blur the majorities:
// each block's lines vote again at the positions its best turn gives them, until the turns
// settle, so that the majorities are one block's shape whatever the shifts.
constexpr int kElectionRounds = 4;

std::array<Shape, kBlockLines> settled_majorities(const BlockShapes& s) {
  std::vector<int> turn(static_cast<std::size_t>(s.whole), 0);
  std::array<Shape, kBlockLines> majority = elect(s, turn);
  for (int round = 0; round < kElectionRounds; ++round) {
    bool moved = false;
    for (int q = 0; q < s.whole; ++q) {
      turn[static_cast<std::size_t>(q)] = best_turn(s, majority, q, 0);
      moved = moved || turn[static_cast<std::size_t>(q)] != 0;
    }
    if (!moved) break;
    majority = elect(s, turn);
  }
  return majority;
}

// Where the code lines' majority stands, judged from the answers: when exactly three
// positions, one after the other, hold numbered lines, they are the answers 1 to 3 and the
// code line is the position after them. -1 when the majorities do not show it.
int code_position_from_answers(const std::array<Shape, kBlockLines>& majority) {
  int numbered = 0, first = -1;
  for (int p = 0; p < kBlockLines; ++p) {
    if (!(majority[static_cast<std::size_t>(p)] & kNumbered)) continue;
    ++numbered;
    if (!(majority[static_cast<std::size_t>((p + 4) % kBlockLines)] & kNumbered)) first = p;
  }
  const bool three_in_turn = numbered == 3 && (majority[static_cast<std::size_t>((first + 2) % kBlockLines)] & kNumbered);
  return three_in_turn ? (first + 3) % kBlockLines : -1;
}

// A line is out of place only when it is nearer another position's majority than its own by
// this many features: a short or plain statement or answer lacks a few of its position's
// features and is no nearer a code line for that.
constexpr int kMisplacedMargin = 2;

// The first line of block q out of place, as the header says; -1 when none. A display line
// must also have every feature of the code lines' majority (their marker) to look like one.
int first_misplaced(const BlockShapes& s, const BlockFit& fit, int q) {
  const Shape code = fit.kind(0);
  for (int p = 0; p < kBlockLines && s.has(q, p); ++p) {
    const Shape shape = s.at(q, p);
    const int to_code = distance(shape, code);
    if (p == 0) {
      int to_display = distance(shape, fit.kind(1));
      for (int d = 2; d < kBlockLines; ++d) to_display = std::min(to_display, distance(shape, fit.kind(d)));
      if (to_display + kMisplacedMargin <= to_code) return p;
    } else if ((shape & code) == code && to_code + kMisplacedMargin <= distance(shape, fit.kind(p))) {
      return p;
    }
  }
  return -1;
}

// Where the shift `d` of the block after block q starts inside block q: the position p from
// which its lines fit the shifted majorities clearly better than their own (by the margin);
// else, when lines were added (d above 2), a line clearly unlike its own position's majority
// whose followers fit the shift no worse than their places. -1 when the block fits in place.
int split_before_shift(const BlockShapes& s, const BlockFit& fit, int q, int d) {
  std::array<int, kBlockLines> own{}, shifted{};
  int in_place = 0;
  for (int p = 0; p < kBlockLines; ++p) {
    own[static_cast<std::size_t>(p)] = distance(s.at(q, p), fit.kind(p));
    shifted[static_cast<std::size_t>(p)] = distance(s.at(q, p), fit.kind((p + d) % kBlockLines));
    in_place += own[static_cast<std::size_t>(p)];
  }
  // cost[p]: the lines before p in place, the others shifted.
  int best = -1, best_cost = in_place - kMisplacedMargin + 1, cost = in_place;
  std::array<int, kBlockLines> after_own{}, after_shifted{};  // the lines after p, each way
  for (int p = kBlockLines - 2; p >= 0; --p) {
    after_own[static_cast<std::size_t>(p)] = after_own[static_cast<std::size_t>(p + 1)] + own[static_cast<std::size_t>(p + 1)];
    after_shifted[static_cast<std::size_t>(p)] =
        after_shifted[static_cast<std::size_t>(p + 1)] + shifted[static_cast<std::size_t>(p + 1)];
  }
  for (int p = 1; p < kBlockLines; ++p) {
    cost = in_place - own[static_cast<std::size_t>(p)] - after_own[static_cast<std::size_t>(p)] +
           shifted[static_cast<std::size_t>(p)] + after_shifted[static_cast<std::size_t>(p)];
    if (cost < best_cost) best = p, best_cost = cost;
  }
  if (best >= 0 || d <= 2) return best;
  for (int p = 1; p < kBlockLines; ++p)
    if (own[static_cast<std::size_t>(p)] >= kMisplacedMargin &&
        after_shifted[static_cast<std::size_t>(p)] <= after_own[static_cast<std::size_t>(p)])
      return p;
  return -1;
}

}  // namespace

int distance(Shape a, Shape b) { return kBitsSet[a ^ b]; }

BlockShapes::BlockShapes(const BankText& bank) {
  const std::size_t lines = std::min<std::size_t>(bank.lines.size(), kBankLines);
  for (std::size_t i = 0; i < lines; ++i) shapes.push_back(shape_of(bank.lines[i].shape));
  whole = static_cast<int>(lines / kBlockLines);
  blocks = static_cast<int>((lines + kBlockLines - 1) / kBlockLines);
}

BlockFit fit_blocks(const BlockShapes& s) {
  BlockFit fit;
  fit.shift.assign(static_cast<std::size_t>(s.blocks), 0);
  fit.misplaced.assign(static_cast<std::size_t>(s.blocks), -1);
  fit.split.assign(static_cast<std::size_t>(s.blocks), -1);
  if (s.whole == 0) return fit;
  fit.majority = settled_majorities(s);
  // When most blocks are shifted the majorities are too: the majorities' own order tells where
  // the code lines stand when the answers show it, so that a bank shifted from its first block
  // on (its line 1 or 2 missing) is seen as shifted; else block 1's best turn does.
  const int anchored = code_position_from_answers(fit.majority);
  fit.ref = anchored >= 0 ? anchored : best_turn(s, fit.majority, 0, 0);
  for (int q = 0; q < s.blocks; ++q) {
    const int shift = (best_turn(s, fit.majority, q, fit.ref) - fit.ref + kBlockLines) % kBlockLines;
    fit.shift[static_cast<std::size_t>(q)] = shift;
    if (shift == 0) fit.misplaced[static_cast<std::size_t>(q)] = first_misplaced(s, fit, q);
  }
  // A shift starts where a line was added or lost, often inside the block before.
  for (int q = 1; q < s.blocks; ++q) {
    const auto at = static_cast<std::size_t>(q);
    if (fit.shift[at] != 0 && !fit.off(q - 1) && s.has(q - 1, kBlockLines - 1))
      fit.split[at - 1] = split_before_shift(s, fit, q - 1, fit.shift[at]);
  }
  return fit;
}

}  // namespace bank_check
