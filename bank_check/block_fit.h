// The shapes of a bank's blocks and how they fit the bank's own majorities: the parts the
// shifted-blocks finding is made of (block_fit.cpp elects and fits, shift_words.cpp words).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bank_check/bank_text.h"

namespace bank_check {

// The number of features in which two shapes differ.
int distance(Shape a, Shape b);

// The shapes of the bank's first 400 lines, by block.
struct BlockShapes {
  // Block by block, the shape of position p in byte p, so that a block compares in one step.
  std::vector<std::uint64_t> packed;
  int lines = 0;   // lines among the first 400
  int whole = 0;   // whole blocks, which elect the majorities
  int blocks = 0;  // blocks with a line at least (a last one may be partial)
  bool balanced = false;  // 400 lines or more, none after the 400th but blank ones

  explicit BlockShapes(const BankText& bank);
  // Block q (0 for question 1) has a line at position p (0 for its code line).
  bool has(int q, int p) const { return kBlockLines * q + p < lines; }
  Shape at(int q, int p) const {
    return static_cast<Shape>((packed[static_cast<std::size_t>(q)] >> (8 * p)) & 0xFF);
  }
};

// How each block fits the majorities of the five positions.
struct BlockFit {
  std::array<Shape, kBlockLines> majority{};  // each position's majority shape, in the bank's order
  int ref = 0;                                // the position of the code lines' majority
  std::vector<int> shift;      // per block: how far its lines are shifted (0 when not)
  std::vector<int> misplaced;  // per block not shifted: its first line out of place, or -1
  // Per block in place before a shifted one: the first of its lines that already fits the
  // shift (the line added or the gap left), or -1.
  std::vector<int> split;

  // The majority of position k of a block in place (0 for the code lines).
  Shape kind(int k) const { return majority[static_cast<std::size_t>((k + ref) % kBlockLines)]; }
  // Block q looks shifted or holds a line out of place.
  bool off(int q) const {
    const auto at = static_cast<std::size_t>(q);
    return shift[at] != 0 || misplaced[at] >= 0 || split[at] >= 0;
  }
};

// Elects the majorities, fits each block's turn and finds the lines out of place.
BlockFit fit_blocks(const BlockShapes& shapes);

// The finding for the follow-on blocks `first` to `last` (0 for question 1) that look shifted.
struct Finding;
// The finding for block q (0 for question 1), in place but for its one line out of place.
Finding misplaced_finding(const BankText& bank, const BlockFit& fit, int q);
Finding shift_finding(const BankText& bank, const BlockShapes& shapes, const BlockFit& fit, int first, int last);

}  // namespace bank_check
