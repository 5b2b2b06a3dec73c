#pragma once

// Sorts $FILES.TMP through the command interpreter and the sort program.
void SortFileList();
