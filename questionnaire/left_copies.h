// What killed runs leave in the working folder: removed at the start of every run.
#pragma once

namespace questionnaire {

// Removes, in the current folder, the temporary files that runs killed before their end left:
// the copy's private and temporary names (resultat-precedent.txt.new<pid>, .tmp<pid>), the
// menu start's bank copy (.test-psy.txt.<pid>), and the kept results' temporary files in the
// results folder (.<kept name>.tmp<pid>). Never fails: what stays is looked for again later.
void remove_left_copies();

}  // namespace questionnaire
