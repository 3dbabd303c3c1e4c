// Verbs on files: the answer the next file dialog gets, and the files the
// application wrote. Relative paths are relative to the working directory
// of the scenario run.
#pragma once

#include "scenario/VerbTable.h"

class FileVerbs {
public:
    static void addTo(VerbTable& table);

private:
    static VerbResult answerFile(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectFile(ScenarioContext& context, const VerbArguments& args);
    // A file dialog is open and has refused the last name with TEXT.
    static VerbResult expectFileNote(ScenarioContext& context, const VerbArguments& args);
    // PATH does not exist.
    static VerbResult expectNoFile(ScenarioContext& context, const VerbArguments& args);
    // The working folder holds exactly N files.
    static VerbResult expectFileCount(ScenarioContext& context, const VerbArguments& args);
};
