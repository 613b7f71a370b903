// Dropping the input that arrived while a dialog ran: a click or key made meanwhile must
// not start the dialog again once it ends.
#pragma once

namespace shell {

// Removes every pending pointer and key event of the program's windows (other events stay
// queued) and resets the toolkit's pushed widget and key state.
void drop_pending_input();

}  // namespace shell
