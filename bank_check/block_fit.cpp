// Blocks that look shifted. Each line gets a few yes-or-no features; each of the five
// positions of a block gets the majority of its lines over the bank's whole blocks. A code
// line clearly nearer a display position's majority than the code lines', or a display line
// with the code lines' features clearly nearer their majority than its own position's (and
// nearer it than any other's), is out of place.
#include "bank_check/block_fit.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace bank_check {
namespace {

constexpr int kFeatures = kShapeFeatures;

// Packed blocks: the shape of position p in byte p of the low kBlockLines bytes.
constexpr unsigned kPackedBits = 8 * kBlockLines;
constexpr std::uint64_t kPackedMask = (std::uint64_t{1} << kPackedBits) - 1;
constexpr std::uint64_t kLaneOnes = kPackedMask / 0xFF;  // a 1 in each position's byte

// The bits set in each byte of x, in that byte.
constexpr std::uint64_t lane_bits(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555;
  x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
  return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
}

// Byte p of x.
constexpr int lane(std::uint64_t x, int p) { return static_cast<int>((x >> (8 * p)) & 0xFF); }

// The bits set in x, in word steps (the processor may lack a count).
constexpr int bits_set(std::uint64_t x) { return static_cast<int>((lane_bits(x) * 0x0101010101010101) >> 56); }

// A packed block with each position's shape moved on by t positions, the last ones to the first.
constexpr std::uint64_t turned(std::uint64_t packed, int t) {
  const unsigned by = 8 * static_cast<unsigned>(t);
  return t == 0 ? packed : ((packed << by) | (packed >> (kPackedBits - by))) & kPackedMask;
}

// The majorities as a block turned by each turn: byte p of turn t holds majority (p + t) % 5.
using TurnedMajorities = std::array<std::uint64_t, kBlockLines>;

TurnedMajorities turned_majorities(const std::array<Shape, kBlockLines>& majority) {
  std::uint64_t packed = 0;
  for (int p = 0; p < kBlockLines; ++p) packed |= static_cast<std::uint64_t>(majority[static_cast<std::size_t>(p)]) << (8 * p);
  TurnedMajorities by_turn{};
  // Position p against majority (p + t): the majorities turned back by t.
  for (int t = 0; t < kBlockLines; ++t) by_turn[static_cast<std::size_t>(t)] = turned(packed, (kBlockLines - t) % kBlockLines);
  return by_turn;
}

// The number of bits set in each of the 128 shapes (a table: the processor may lack a count).
constexpr std::array<unsigned char, 1 << kFeatures> kBitsSet = [] {
  std::array<unsigned char, 1 << kFeatures> n{};
  for (unsigned i = 0; i < n.size(); ++i) n[i] = static_cast<unsigned char>(std::popcount(i));
  return n;
}();

// The bit of the feature "starts with the number of an answer".
constexpr Shape kNumbered = kNumberedBit;
// The bit of the feature "ends with '?'".
constexpr Shape kQuestion = kQuestionBit;

// A cost no turn reaches.
constexpr int kNoCost = 1 << 20;

// The majority shape of each position over the whole blocks, each block's lines voting at the
// positions its turn gives them.
std::array<Shape, kBlockLines> elect(const BlockShapes& s, const std::vector<int>& turn) {
  // votes[f]: in byte p, the lines voting for feature f at position p (at most 80, a byte's worth).
  std::array<std::uint64_t, kFeatures> votes{};
  for (int q = 0; q < s.whole; ++q) {
    const std::uint64_t at = turned(s.packed[static_cast<std::size_t>(q)], turn[static_cast<std::size_t>(q)]);
    for (int f = 0; f < kFeatures; ++f) votes[static_cast<std::size_t>(f)] += (at >> f) & kLaneOnes;
  }
  std::array<Shape, kBlockLines> majority{};
  for (std::size_t p = 0; p < majority.size(); ++p)
    for (int f = 0; f < kFeatures; ++f) {
      const int count = static_cast<int>((votes[static_cast<std::size_t>(f)] >> (8 * p)) & 0xFF);
      majority[p] |= static_cast<Shape>(2 * count > s.whole) << f;
    }
  return majority;
}

// The turn of the five majorities that fits block q best, keeping `keep` on a tie.
// The lines block q has: all five but in a partial last block.
int lines_of(const BlockShapes& s, int q) { return std::min(kBlockLines, s.lines - kBlockLines * q); }

int best_turn(const BlockShapes& s, const TurnedMajorities& majority, int q, int keep) {
  const auto at = static_cast<std::size_t>(q);
  // A partial last block is fitted on the lines it has.
  const int lines = lines_of(s, q);
  const std::uint64_t has = lines >= kBlockLines ? kPackedMask : (std::uint64_t{1} << (8 * lines)) - 1;
  // A block that is the kept turn's majorities exactly keeps it: no turn costs less than nothing.
  if (((s.packed[at] ^ majority[static_cast<std::size_t>(keep)]) & has) == 0) return keep;
  int best = keep, best_cost = kNoCost;
  for (int t = 0; t < kBlockLines; ++t) {
    const int cost = bits_set((s.packed[at] ^ majority[static_cast<std::size_t>(t)]) & has);
    if (cost < best_cost || (cost == best_cost && t == keep)) best = t, best_cost = cost;
  }
  return best;
}

// Blocks shifted by different amounts (two line-end faults far apart) blur the majorities:
// each block's lines vote again at the positions its best turn gives them, until the turns
// settle, so that the majorities are one block's shape whatever the shifts. `unturned` tells
// whether every whole block fits the first majorities best as it stands (the usual bank).
constexpr int kElectionRounds = 4;

std::array<Shape, kBlockLines> settled_majorities(const BlockShapes& s, bool& unturned) {
  std::vector<int> turn(static_cast<std::size_t>(s.whole), 0);
  std::array<Shape, kBlockLines> majority = elect(s, turn);
  unturned = true;
  for (int round = 0; round < kElectionRounds; ++round) {
    bool moved = false;
    const TurnedMajorities by_turn = turned_majorities(majority);
    for (int q = 0; q < s.whole; ++q) {
      turn[static_cast<std::size_t>(q)] = best_turn(s, by_turn, q, 0);
      moved = moved || turn[static_cast<std::size_t>(q)] != 0;
    }
    if (!moved) break;
    unturned = false;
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

// Where the code lines' majority stands, judged from the questions when the answers do not
// tell: when exactly one position's majority ends with "?", it is the question and the code
// line is the position before it. -1 when the majorities do not show it.
int code_position_from_question(const std::array<Shape, kBlockLines>& majority) {
  int found = -1;
  for (int p = 0; p < kBlockLines; ++p) {
    if (!(majority[static_cast<std::size_t>(p)] & kQuestion)) continue;
    if (found >= 0) return -1;
    found = p;
  }
  return found < 0 ? -1 : (found + kBlockLines - 1) % kBlockLines;
}

// A line is out of place only when it is nearer another position's majority than its own by
// this many features: a short or plain statement or answer lacks a few of its position's
// features and is no nearer a code line for that.
constexpr int kMisplacedMargin = 2;

// How near `shape` is to the nearest of the four display positions' majorities.
int to_display_lines(Shape shape, const BlockFit& fit) {
  int to_display = distance(shape, fit.kind(1));
  for (int d = 2; d < kBlockLines; ++d) to_display = std::min(to_display, distance(shape, fit.kind(d)));
  return to_display;
}

// Block q starts with a line of exactly the code lines' majority shape, or nearer it than any
// display position's by the margin, and none of its other lines has exactly that shape (a code
// line seen further down, as a shift of one line brings it).
bool starts_with_code_line(const BlockShapes& s, const BlockFit& fit, int q) {
  const Shape code = fit.kind(0), first = s.at(q, 0);
  for (int p = 1; p < kBlockLines && s.has(q, p); ++p)
    if (s.at(q, p) == code) return false;
  return first == code || distance(first, code) + kMisplacedMargin <= to_display_lines(first, fit);
}

// A line lost or added shifts every block after it, up to the bank's end or to another line
// added or lost. So in a run of shifted blocks that comes back in place before the end (or that
// reaches it in a bank of 400 lines, where no line is lost or added at all), a block that
// starts with a clear code line is in place: its other lines fit another turn better only by
// their own looks (a short statement or answer beside short code lines). A shift that truly
// starts inside such a block is found as the split of the block before the next shifted one.
void unshift_code_led_blocks(const BlockShapes& s, BlockFit& fit) {
  for (int q = 0; q < s.blocks;) {
    if (fit.shift[static_cast<std::size_t>(q)] == 0) {
      ++q;
      continue;
    }
    int end = q;
    while (end < s.blocks && fit.shift[static_cast<std::size_t>(end)] != 0) ++end;
    if (end < s.blocks || s.balanced)
      for (int b = q; b < end; ++b)
        if (starts_with_code_line(s, fit, b)) fit.shift[static_cast<std::size_t>(b)] = 0;
    q = end;
  }
}

// The first line of block q out of place, as the header says; -1 when none. A display line
// must also have every feature of the code lines' majority (their marker) to look like one,
// and be nearer it than any display position's majority: a line shaped as another display
// line (the second line of a question written on two) is no code line.
int first_misplaced(const BlockShapes& s, const BlockFit& fit, const TurnedMajorities& by_turn, int q) {
  // In byte p of each: position p's distance to the code lines' majority and to its own, and
  // the code lines' features it lacks.
  const std::uint64_t block = s.packed[static_cast<std::size_t>(q)];
  const std::uint64_t own_majorities = by_turn[static_cast<std::size_t>(fit.ref)];
  const std::uint64_t to_own = lane_bits(block ^ own_majorities);
  // A line is out of place only when it is two features or more from its own position's
  // majority (the code line's own is the code lines'): most blocks have none.
  constexpr std::uint64_t kUnderTwo = 0x7E * kLaneOnes;  // added to a byte of 2 or more, sets its top bit
  if (((to_own + kUnderTwo) & (0x80 * kLaneOnes)) == 0) return -1;
  const std::uint64_t codes = fit.kind(0) * kLaneOnes;
  const std::uint64_t to_code = lane_bits(block ^ codes), lacks = (block & codes) ^ codes;
  const int lines = lines_of(s, q);
  for (int p = 0; p < lines; ++p) {
    const int code = lane(to_code, p);
    if (p == 0) {
      if (code < kMisplacedMargin) continue;
      const std::uint64_t to_display = lane_bits((block & 0xFF) * kLaneOnes ^ own_majorities);
      int nearest = lane(to_display, 1);
      for (int d = 2; d < kBlockLines; ++d) nearest = std::min(nearest, lane(to_display, d));
      if (nearest + kMisplacedMargin <= code) return p;
    } else if (lane(lacks, p) == 0 && code + kMisplacedMargin <= lane(to_own, p) &&
               code < to_display_lines(s.at(q, p), fit)) {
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
  lines = static_cast<int>(std::min<std::uint64_t>(bank.line_count, kBankLines));
  whole = lines / kBlockLines;
  blocks = (lines + kBlockLines - 1) / kBlockLines;
  packed.assign(bank.packed.begin(), bank.packed.begin() + blocks);
  balanced = bank.line_count >= static_cast<std::uint64_t>(kBankLines) && bank.filled_after == 0;
}

BlockFit fit_blocks(const BlockShapes& s) {
  BlockFit fit;
  fit.shift.assign(static_cast<std::size_t>(s.blocks), 0);
  fit.misplaced.assign(static_cast<std::size_t>(s.blocks), -1);
  fit.split.assign(static_cast<std::size_t>(s.blocks), -1);
  if (s.whole == 0) return fit;
  bool unturned = false;
  fit.majority = settled_majorities(s, unturned);
  // When most blocks are shifted the majorities are too: the majorities' own order tells where
  // the code lines stand when the answers (or else the questions) show it, so that a bank
  // shifted from its first block on (a line missing or added there) is seen as shifted; else
  // block 1's best turn does.
  int anchored = code_position_from_answers(fit.majority);
  if (anchored < 0) anchored = code_position_from_question(fit.majority);
  const TurnedMajorities by_turn = turned_majorities(fit.majority);
  fit.ref = anchored >= 0 ? anchored : best_turn(s, by_turn, 0, 0);
  // With the code lines at position 0, the whole blocks that the election left unturned keep
  // their turn 0: only the others' is sought.
  for (int q = unturned && fit.ref == 0 ? s.whole : 0; q < s.blocks; ++q)
    fit.shift[static_cast<std::size_t>(q)] = (best_turn(s, by_turn, q, fit.ref) - fit.ref + kBlockLines) % kBlockLines;
  unshift_code_led_blocks(s, fit);
  for (int q = 0; q < s.blocks; ++q)
    if (fit.shift[static_cast<std::size_t>(q)] == 0) fit.misplaced[static_cast<std::size_t>(q)] = first_misplaced(s, fit, by_turn, q);
  // A shift starts where a line was added or lost, often inside the block before.
  for (int q = 1; q < s.blocks; ++q) {
    const auto at = static_cast<std::size_t>(q);
    if (fit.shift[at] != 0 && !fit.off(q - 1) && s.has(q - 1, kBlockLines - 1))
      fit.split[at - 1] = split_before_shift(s, fit, q - 1, fit.shift[at]);
  }
  return fit;
}

}  // namespace bank_check
