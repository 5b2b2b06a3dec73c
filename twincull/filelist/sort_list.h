#pragma once

// Sorts $FILES.TMP through the command interpreter and the sort program, and returns with the
// sorted list in its place. A sort that fails leaves no sorted list: putting it in place then
// fails, and that ends the program as every failed file operation does.
void SortFileList();
