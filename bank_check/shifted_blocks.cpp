// The shifted-blocks finding: one per run of follow-on blocks that look shifted, or one per
// block in place that holds a line out of place (block_fit.cpp tells which, shift_words.cpp
// words it).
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
    // Blocks in place but for a line out of place each: reported for their questions.
    bool lines_only = true;
    for (int b = q; b <= last; ++b) {
      const auto at = static_cast<std::size_t>(b);
      lines_only = lines_only && fit.shift[at] == 0 && fit.split[at] < 0;
      shifted[at] = true;
    }
    if (lines_only)
      for (int b = q; b <= last; ++b) found.push_back(misplaced_finding(bank, fit, b));
    else
      found.push_back(shift_finding(bank, shapes, fit, q, last));
    q = last + 1;
  }
  return shifted;
}

}  // namespace bank_check
