// The notice that a read-only file stays where it is.
#pragma once

// Shows "FILE LOCKED - ACCESS DENIED" in its box for about 2.7 seconds.
void ShowLockedBox();
