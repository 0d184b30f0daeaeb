#pragma once
// A content check for cranes: a claw whose prize catcher lies outside the
// limits its holder may move in can never deliver a toy over the chute.
// Run on a template's object tree before anything is built.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

std::vector<engine::ContentError> CheckClawLimits(const nlohmann::json& root, const std::string& file);
