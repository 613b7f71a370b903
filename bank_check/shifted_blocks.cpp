// The shifted-blocks finding: one per run of follow-on blocks that look shifted or hold a line
// out of place (block_fit.cpp tells which, shift_words.cpp words it).
#include "bank_check/bank_findings.h"
#include "bank_check/block_fit.h"

namespace bank_check {

std::vector<bool> find_shifted_blocks(const BankText& bank, std::vector<Finding>& found) {
  std::vector<bool> shifted(formats::kQuestions, false);
  const BlockShapes shapes(bank);
  const BlockFit fit = fit_blocks(shapes);
  if (shapes.whole == 0) return shifted;
  for (int q = 0; q < shapes.blocks;) {
    if (!fit.off(q)) {
      ++q;
      continue;
    }
    int last = q;
    while (last + 1 < shapes.blocks && fit.off(last + 1)) ++last;
    for (int b = q; b <= last; ++b) shifted[static_cast<std::size_t>(b)] = true;
    found.push_back(shift_finding(bank, shapes, fit, q, last));
    q = last + 1;
  }
  return shifted;
}

}  // namespace bank_check
