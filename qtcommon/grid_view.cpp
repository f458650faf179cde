/*
 * Shows an engine Grid in a QTableView. GridModel maps the grid's cells, addressed as (column,
 * row), to Qt roles. It converts between the stored '.' decimal and the user's separators, and
 * applies column formats, rounding, colours, alignment and edit locks. GridDelegate supplies combo
 * boxes for drop-down columns and writes line edits into the cell at every key stroke. GridView
 * sets hidden columns, widths and spans from the grid, and re-emits key, edit, context-menu and
 * current-cell events with the column and row. Note that Qt indexes take the row first.
 */
#include "qtcommon/grid_view.h"

#include "common/numtext.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace velmora::qt {

GridModel::GridModel(Grid* grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
    // The sizes are cached, and the view sees only these cached sizes until set_grid or reload.
    shown_rows_ = grid_ ? grid_->row_count() : 0;
    shown_cols_ = grid_ ? grid_->col_count() : 0;
}

void GridModel::set_grid(Grid* grid) {
    beginResetModel();
    grid_ = grid;
    shown_rows_ = grid_ ? grid_->row_count() : 0;
    shown_cols_ = grid_ ? grid_->col_count() : 0;
    endResetModel();
}

void GridModel::reload() {
    // Same size: repaint every cell without a reset, so an open editor stays.
    if (grid_ && shown_rows_ == grid_->row_count() && shown_cols_ == grid_->col_count()) {
        // The dataChanged signal is skipped for a grid with no rows or no columns, because
        // index(-1, -1) would be invalid.
        if (shown_rows_ > 0 && shown_cols_ > 0) emit dataChanged(index(0, 0), index(shown_rows_ - 1, shown_cols_ - 1));
        return;
    }
    // A change of size needs a full reset, which closes any open editor.
    beginResetModel();
    shown_rows_ = grid_ ? grid_->row_count() : 0;
    shown_cols_ = grid_ ? grid_->col_count() : 0;
    endResetModel();
}

// The view sees the sizes of the last reload, so a command that resizes the
// grid is shown consistently at the next refresh.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_rows_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_cols_; }

bool GridModel::is_fixed(int col, int row) const {
    return grid_ && (row < grid_->fixed_rows() || col < grid_->fixed_cols());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!grid_ || !index.isValid()) return {};
    int c = index.column(), r = index.row();
    const std::string& text = grid_->cell(c, r);
    switch (role) {
        case Qt::DisplayRole: {
            // The shown_text_ hook takes precedence for non-empty cells; an empty optional falls
            // through to the rules below.
            if (shown_text_ && !text.empty())
                if (auto shown = shown_text_(c, r, text)) return QString::fromStdString(*shown);
            // Body cells of columns with display decimals show the rounded text from display_.
            if (!is_fixed(c, r) && display_.decimals.count(c))
                return QString::fromStdString(numtext::to_user_decimal(display_.text(*grid_, c, r), decimal_));
            auto f = formats_.find(c);
            // Headers are kept in English (VT_NOOP("Table", ...) in the
            // engines) and shown in the user's language.
            if (is_fixed(c, r) && !text.empty() && !numtext::is_number(text))
                return QCoreApplication::translate("Table", text.c_str());
            if (f == formats_.end() || is_fixed(c, r) || !numtext::is_number(text))
                return QString::fromStdString(numtext::to_user_decimal(text, decimal_));
            // The pattern output uses ',' for grouping and '.' for the decimal point. One pass
            // swaps both characters, so "1,234.5" with decimal ',' and group '.' becomes "1.234,5"
            // without the two substitutions interfering.
            std::string shown = numtext::format_pattern(numtext::read_strict(text), f->second);
            if (decimal_ != '.' || group_ != ',')
                for (char& ch : shown) ch = ch == ',' ? group_ : ch == '.' ? decimal_ : ch;
            return QString::fromStdString(shown);
        }
        // Editing starts from the stored text at full precision, never from the rounded display.
        case Qt::EditRole: return QString::fromStdString(numtext::to_user_decimal(text, decimal_));
        case Qt::ForegroundRole:
            if (display_.is_flagged(c, r)) return QColor(200, 0, 0);
            return {};
        // The tooltip appears only when rounding changed the text.
        case Qt::ToolTipRole:
            // A rounded number shows the value as computed on hover.
            if (!is_fixed(c, r) && display_.decimals.count(c) && display_.text(*grid_, c, r) != text)
                return QString::fromStdString(numtext::to_user_decimal(text, decimal_));
            return {};
        // The order matters: an explicit cell colour wins, then the grey for fixed cells, then the
        // tint for read-only columns.
        case Qt::BackgroundRole: {
            auto it = colors_.find({c, r});
            if (it != colors_.end()) return it->second;
            if (is_fixed(c, r)) return QColor(0xF0, 0xF0, 0xF0);
            if (grid_->editor(c).kind == EditorKind::ReadOnly) return QColor(0xFA, 0xFA, 0xF5);
            return {};
        }
        case Qt::TextAlignmentRole: {
            if (is_fixed(c, r)) return int(Qt::AlignCenter);
            auto it = right_.find(c);
            // Columns with display decimals are right-aligned even without an entry in right_.
            if ((it != right_.end() && it->second) || display_.decimals.count(c))
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
        default: return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!grid_ || !index.isValid() || role != Qt::EditRole) return false;
    std::string text = numtext::from_user_decimal(value.toString().toStdString(), decimal_);
    // The delegate calls this at every key stroke. When the text is unchanged, it returns true
    // without emitting dataChanged or cell_edited.
    if (grid_->cell(index.column(), index.row()) == text) return true;
    grid_->set_cell(index.column(), index.row(), text);
    emit dataChanged(index, index);
    emit cell_edited(index.column(), index.row(), QString::fromStdString(text));
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || !grid_) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is editable unless the model is read-only, the cell is fixed, its column's editor is
    // ReadOnly, its text equals a non-empty locked_text_, or locked_cells_ says it is locked.
    if (!read_only_ && !is_fixed(index.column(), index.row()) &&
        grid_->editor(index.column()).kind != EditorKind::ReadOnly &&
        (locked_text_.empty() || grid_->cell(index.column(), index.row()) != locked_text_) &&
        !(locked_cells_ && locked_cells_(index.column(), index.row())))
        f |= Qt::ItemIsEditable;
    return f;
}

GridDelegate::GridDelegate(GridModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const ColumnEditor& ed = model_->grid()->editor(index.column());
    if (ed.kind == EditorKind::DropDown) {
        auto* box = new QComboBox(parent);
        box->setEditable(false);  // choosing only
        for (const auto& item : ed.items) box->addItem(QString::fromStdString(item));
        // A choice is written at once, as a drop-down cell does.
        connect(box, &QComboBox::currentIndexChanged, box, [this, box] {
            // A const_cast is needed because createEditor is const but commitData is a signal.
            emit const_cast<GridDelegate*>(this)->commitData(box);
        });
        return box;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // The cell holds what is typed at every key stroke, as the engine's
        // key-release rules expect.
        QPersistentModelIndex where(index);
        GridModel* model = model_;
        // The persistent index becomes invalid after a reset or a structural change, so a late
        // textEdited writes nothing.
        connect(line, &QLineEdit::textEdited, line, [model, where](const QString& text) {
            if (where.isValid()) model->setData(where, text, Qt::EditRole);
        });
        // The filter lets the delegate see key releases inside the editor, which the view itself
        // does not receive.
        line->installEventFilter(const_cast<GridDelegate*>(this));
    }
    return editor;
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases are dropped, so a held key reports a single release.
        if (!key->isAutoRepeat()) emit editor_key_released(key->key());
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // findText returns -1 for text that is not among the items. The box then has no selection,
        // and setModelData writes nothing.
        box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        if (box->currentIndex() >= 0) model->setData(index, box->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

GridView::GridView(Grid* grid, QWidget* parent) : QTableView(parent), model_(new GridModel(grid, this)) {
    setModel(model_);
    auto* delegate = new GridDelegate(model_, this);
    setItemDelegate(delegate);
    connect(delegate, &GridDelegate::editor_key_released, this,
            [this](int key) { emit key_released(key, current_col(), current_row()); });
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumSectionSize(16);
    // AnyKeyPressed lets typing on a selected cell start editing without a double-click.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    connect(model_, &GridModel::cell_edited, this, &GridView::cell_edited);
    apply_layout();
}

void GridView::set_grid(Grid* grid) {
    model_->set_grid(grid);
    apply_layout();
}

void GridView::refresh() {
    model_->reload();
    apply_layout();
}

void GridView::apply_layout() {
    Grid* g = model_->grid();
    // setSpan only adds spans, so the spans of an earlier grid or layout are cleared first.
    clearSpans();
    if (!g) return;
    for (int c = 0; c < g->col_count(); ++c) {
        setColumnHidden(c, g->is_hidden(c));
        // A column is never narrower than the grid's width for it; fitting can only widen it.
        setColumnWidth(c, widen_to_fit_ != Fit::Nothing ? std::max(g->col_width(c), text_width(c)) : g->col_width(c));
    }
    for (const auto& m : g->merges()) {
        // Merges are clipped to the grid. For example, a merge at row 8 that spans 5 rows in a
        // 10-row grid spans only 2.
        if (m.row < g->row_count() && m.col < g->col_count())
            setSpan(m.row, m.col, std::min(m.rows, g->row_count() - m.row), std::min(m.cols, g->col_count() - m.col));
    }
    if (widen_to_fit_ == Fit::Nothing) return;
    // A header over several columns that does not fit widens the last of them.
    const QFontMetrics fm(font());
    for (const auto& m : g->merges()) {
        // Only merges of two or more columns whose top row lies in the fixed rows, and which end
        // inside the grid, are checked.
        if (m.cols < 2 || m.row >= std::min(g->fixed_rows(), g->row_count()) || m.col + m.cols > g->col_count())
            continue;
        int spanned = 0;
        for (int c = m.col; c < m.col + m.cols; ++c) spanned += isColumnHidden(c) ? 0 : columnWidth(c);
        const int needed = fm.horizontalAdvance(model_->data(model_->index(m.row, m.col), Qt::DisplayRole).toString()) + 12;
        const int last = m.col + m.cols - 1;
        // For example, with visible columns totalling 100 pixels and a header that needs 130, the
        // last column grows by 30. A hidden last column is left alone.
        if (needed > spanned && !isColumnHidden(last)) setColumnWidth(last, columnWidth(last) + needed - spanned);
    }
}

void GridView::set_widen_to_fit(Fit fit) {
    widen_to_fit_ = fit;
    apply_layout();
}

int GridView::text_width(int col) const {
    const Grid* g = model_->grid();
    // Rows where the column's cell spans several columns (skipped) or several
    // rows (its text wraps at its spaces, so its longest word must fit).
    std::vector<bool> wide(static_cast<size_t>(g->row_count()), false), tall(wide);
    for (const auto& m : g->merges())
        if (col >= m.col && col < m.col + m.cols)
            for (int r = m.row; r < m.row + m.rows && r < g->row_count(); ++r) {
                if (m.cols > 1) wide[static_cast<size_t>(r)] = true;
                if (m.rows > 1) tall[static_cast<size_t>(r)] = true;
            }
    const QFontMetrics fm(font());
    int widest = 0;
    // Fit::Everything measures every row; any other fit measures only the header rows.
    const int rows = widen_to_fit_ == Fit::Everything ? g->row_count() : std::min(g->fixed_rows(), g->row_count());
    for (int r = 0; r < rows; ++r) {
        if (wide[static_cast<size_t>(r)]) continue;
        const QString text = model_->data(model_->index(r, col), Qt::DisplayRole).toString();
        const QStringList parts =
            tall[static_cast<size_t>(r)] ? text.split(QRegularExpression("\\s+")) : text.split('\n');
        for (const QString& part : parts) widest = std::max(widest, fm.horizontalAdvance(part));
    }
    // The cell's margins and grid line.
    return widest == 0 ? 0 : widest + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
}

int GridView::current_col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }
int GridView::current_row() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void GridView::set_current(int col, int row) { setCurrentIndex(model_->index(row, col)); }

GridView::Block GridView::selection_block() const {
    auto ranges = selectionModel() ? selectionModel()->selection() : QItemSelection();
    // With no selection, the block is the current cell, which is -1, -1 when there is none.
    if (ranges.isEmpty()) return {current_col(), current_row(), current_col(), current_row()};
    const auto& r = ranges.first();
    // Only the first selection range is used. In ContiguousSelection mode, a selection is a single
    // rectangle.
    return {r.left(), r.top(), r.right(), r.bottom()};
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // The base class runs first, so the signal reports the cell after any move the key made.
    QTableView::keyPressEvent(event);
    emit key_pressed(event->key(), current_col(), current_row());
}

void GridView::keyReleaseEvent(QKeyEvent* event) {
    QTableView::keyReleaseEvent(event);
    if (!event->isAutoRepeat()) emit key_released(event->key(), current_col(), current_row());
}

// The view shows no menu of its own; it only reports the position in global screen coordinates.
void GridView::contextMenuEvent(QContextMenuEvent* event) { emit context_menu_requested(event->globalPos()); }

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Moving to no current cell is not reported.
    if (current.isValid()) emit current_changed(current.column(), current.row());
}

}  // namespace velmora::qt
