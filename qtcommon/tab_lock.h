#pragma once
// The tabs of a designer's main window that stay closed until a calculation
// has run. The user's tab changes go through a rule; a change the rule refuses
// is taken back at once, so the tab shown does not move. The program itself
// shows any tab with show().
#include <QObject>

#include <functional>

class QTabWidget;

namespace velmora::qt {

class TabLock : public QObject {
    Q_OBJECT
public:
    // Whether the user may go from the tab shown to the tab `wanted` now.
    using Rule = std::function<bool(int shown, int wanted)>;

    // `shown_changed` runs whenever a tab is shown, by the user or the program.
    TabLock(QTabWidget* tabs, Rule rule, std::function<void(int index)> shown_changed = {});

    // Shows the tab whatever the rule says.
    void show(int index);
    int shown() const { return shown_; }

private:
    void changed(int index);

    QTabWidget* tabs_;
    Rule rule_;
    std::function<void(int)> shown_changed_;
    int shown_ = 0;
    bool switching_ = false;
};

// The rules of the two designers, with `open` telling whether a calculation
// has run: Kelvaro stays on the tab shown; Marulet lets only the first tab be
// chosen.
TabLock::Rule stay_on_shown_tab_until(std::function<bool()> open);
TabLock::Rule only_first_tab_until(std::function<bool()> open);

}  // namespace velmora::qt
