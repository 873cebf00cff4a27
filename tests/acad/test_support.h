// Helpers shared by the drawing host's tests.
#pragma once

#include <string>
#include <vector>

#include "platform/acad/acad.h"

namespace acadtest {

// Strict audit of a saved drawing by ezdxf; returns its report ("" = clean).
// Exit status of COMMAND run by the shell (-1 if it could not run or did not
// exit); what it printed on its standard output in OUT.
int shell(const std::string& command, std::string* out = nullptr);

std::string auditDxf(const std::string& path);
std::string auditDxf(const std::vector<std::string>& paths);
// A fresh scratch folder for this test, removed by the caller's fixture.
std::string scratchDir();
void writeText(const std::string& path, const std::string& text);
std::string readText(const std::string& path);

// Scripted picks, as the drawing window would serve them.
class ScriptedPicks : public acad::PickService {
public:
    std::optional<acad::PickedEntity> nextEntity;
    std::optional<acad::Point> nextPoint;
    std::string lastPrompt;
    std::optional<acad::PickedEntity> PickEntity(acad::Document&, const std::string& prompt) override {
        lastPrompt = prompt;
        return nextEntity;
    }
    std::optional<acad::Point> PickPoint(acad::Document&, const std::string& prompt) override {
        lastPrompt = prompt;
        return nextPoint;
    }
};

}  // namespace acadtest
