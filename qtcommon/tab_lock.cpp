#include "qtcommon/tab_lock.h"

#include <QTabWidget>

namespace velmora::qt {

TabLock::TabLock(QTabWidget* tabs, Rule rule, std::function<void(int)> shown_changed)
    : QObject(tabs), tabs_(tabs), rule_(std::move(rule)), shown_changed_(std::move(shown_changed)),
      shown_(tabs->currentIndex() < 0 ? 0 : tabs->currentIndex()) {
    connect(tabs_, &QTabWidget::currentChanged, this, &TabLock::changed);
}

void TabLock::show(int index) {
    shown_ = index;
    if (tabs_->currentIndex() != index) {
        switching_ = true;
        tabs_->setCurrentIndex(index);
        switching_ = false;
    }
    if (shown_changed_) shown_changed_(index);
}

void TabLock::changed(int index) {
    if (switching_) return;
    if (index != shown_ && rule_ && !rule_(shown_, index)) {
        show(shown_);
        return;
    }
    shown_ = index;
    if (shown_changed_) shown_changed_(index);
}

TabLock::Rule stay_on_shown_tab_until(std::function<bool()> open) {
    return [open = std::move(open)](int, int) { return open(); };
}

TabLock::Rule only_first_tab_until(std::function<bool()> open) {
    return [open = std::move(open)](int, int wanted) { return wanted == 0 || open(); };
}

}  // namespace velmora::qt
