// Runs one of our programs as a child and collects what it printed and its exit code.
#pragma once

#include <string>
#include <vector>

struct ProgramResult {
  int exitCode = -1;
  // Standard output and standard error together; RunProgramApart keeps standard error in `errors`.
  std::string output;
  std::string errors;
};

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});
// As RunProgram, with standard output and standard error kept apart.
ProgramResult RunProgramApart(const std::string& program, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment = {});
// In a child about to become the program: its settings ("NAME=value") added to the environment.
[[noreturn]] void ExecProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment);
// The lines of a program's output, each without its CR.
std::vector<std::string> Lines(const std::string& text);
// The full path of a tool found on PATH; empty when there is none.
std::string ToolPath(const std::string& name);
