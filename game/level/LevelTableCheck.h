#pragma once
// The level table checked whole before the game starts: every level line
// readable, every level with moves, every toy a template that exists and
// every count a whole number, so a bad table stops the game at start-up with
// its line and cell named, instead of losing levels one by one in play.
#include <functional>
#include <string>
#include <vector>

namespace LevelTableCheck {

// Each problem reads "line L, cell C: what is wrong" (or "line L: ..." where
// the whole line is at fault). `toyExists` is asked for "All Toys/<name>";
// `pitExists`, where given, for every level's pit of a table with a pit column.
std::vector<std::string> Check(const std::string& text, int startFormRow, int rowAmount,
                               const std::function<bool(const std::string& resourcePath)>& toyExists,
                               const std::function<bool(const std::string& pit)>& pitExists = {});

}  // namespace LevelTableCheck
