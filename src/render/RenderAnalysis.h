// One analysis the renderer knows: its name, its parameter record filled
// from FIELD=VALUE settings by the record's field table (the dialog's
// names, number text, bounds and OK test), its window and the numbers
// behind its picture.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"
#include "plot/FieldSetting.h"

class HeadlessSession;
class PlotWindow;

class RenderAnalysis {
public:
    virtual ~RenderAnalysis() = default;

    virtual const char* name() const = 0;
    // Applies the settings to the record's defaults; an empty text, or the
    // one line that says which field, which value and what is accepted.
    virtual std::string apply(const std::vector<FieldSetting>& settings) = 0;
    // Starts the window's thread with the record; 0 when it did not start.
    virtual TID startWindow() = 0;
    // Acts on the window once its dialog is confirmed, until its picture is
    // finished or about to be; an empty text, or why it failed.
    virtual std::string drive(HeadlessSession& session) { return {}; }
    // Writes the numbers of the window's confirmed calculation; false when
    // the file failed.
    virtual bool writeData(PlotWindow& window, std::FILE* file) = 0;
    // The fields with their defaults and what they accept, one a line.
    virtual std::string fieldHelp() const = 0;
    // The record as applied, as one line of FIELD=VALUE texts.
    virtual std::string caption() const = 0;
    // The value of a field of the record as applied; none for a name that
    // is not one of its fields.
    virtual std::optional<long double> fieldValue(const std::string& field) const { return std::nullopt; }
};

// Every analysis by name, in the order the help lists them.
std::vector<std::string> renderAnalysisNames();
// The analysis of a name, null for an unknown one.
std::unique_ptr<RenderAnalysis> makeRenderAnalysis(const std::string& name);
