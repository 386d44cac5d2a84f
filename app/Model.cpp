#include "app/Model.h"
#include "base/Parse.h"

#include "app/settings/ControlCatalogue.h"
#include "app/settings/SettingsPersistence.h"
#include "app/settings/SettingsSchema.h"

namespace zf {

Model::Model() {
    tipPieces.fill("0");
    resetToDesign();
}

void Model::resetToDesign() {
    for (const CheckBoxDef& c : checkBoxTable()) checkBoxes[c.number] = c.designTicked;
    for (const UpDownDef& u : upDownTable()) upDowns[u.number] = UpDownState{u.min, u.max, u.design};
    weekdayItem = -1;
    recentDrawsItem = 2;
    feeText = "0,20";
    font = FontState{};
    height = 573;
    width = 642;
    totalTipsText = std::to_string(upDowns[9].pos);
}

bool Model::setBrowseDate(double d) {
    if (d < browseDateMin) return false;
    browseDate = d;
    return true;
}

bool Model::setStatsStart(double d) {
    if (d < statsStartMin) return false;
    statsStart = d;
    return true;
}

int Model::totalTips() const {
    const auto v = parseDigits(totalTipsText, 500000);
    return v && *v >= 1 ? static_cast<int>(*v) : num(Num::TotalTips).pos;
}

void Model::setTotalTips(int value) {
    value = value < 1 ? 1 : (value > 500000 ? 500000 : value);
    totalTipsText = std::to_string(value);
    upDowns[9].set(value);
}

void Model::setStatus(int panel, std::string text) {
    if (panel < 0 || panel > 1) return;
    status[static_cast<size_t>(panel)] = std::move(text);
    if (panel == 1) {
        statusNote.clear();
        noteTarget.clear();
    }
    notify(ChangeStatus);
}

void Model::setNote(std::string text, std::string target) {
    statusNote = std::move(text);
    noteTarget = std::move(target);
    notify(ChangeStatus);
}

bool Model::beginProgress(Work work, std::string label, long long total, std::function<void()> stop) {
    if (progress.running() || work == Work::None) return false;
    progress = Progress{work, std::move(label), 0, total > 0 ? total : 0, std::move(stop)};
    // New work: a note about the work before it would stand beside the wrong report.
    statusNote.clear();
    noteTarget.clear();
    notify(ChangeProgress | ChangeOptions | ChangeStatus);
    return true;
}

void Model::setProgress(long long done, long long total) {
    if (!progress.running()) return;
    if (total >= 0) progress.total = total;
    progress.done = progress.total > 0 && done > progress.total ? progress.total : (done < 0 ? 0 : done);
    notify(ChangeProgress);
}

void Model::endProgress(Work work) {
    if (progress.work != work) return;
    progress = Progress{};
    notify(ChangeProgress | ChangeOptions);
}

bool Model::commandsLocked() const {
    if (backtestRunning) return true;
    switch (progress.work) {
    case Work::Enumeration:
    case Work::Backtest:
    case Work::TipSearch:
    case Work::Update:
    case Work::Import:
        return true;
    default:
        return false;
    }
}

} // namespace zf
