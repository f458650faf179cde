#pragma once
// The "Options" window: four pages chosen from a list on the left ("Design
// Parameters", "People per house/Velocities", "Manning coefficients/
// Infiltration", "Units") over the engine's OptionsDialog.
#include "common/files_snapshot.h"
#include "common/ports.h"
#include "marulet/engine/reference_files.h"
#include "qtcommon/grid_view.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace velmora::marulet::ui {

class OptionsWindow : public QDialog {
    Q_OBJECT
public:
    OptionsWindow(Document* doc, Messages* messages, const std::filesystem::path& database_dir,
                  QWidget* parent = nullptr);

    OptionsDialog& model() { return model_; }
    // What showing the window does: reload the files, first page, unchanged;
    // the start of a visit, whose files "Cancel" puts back as they are now.
    void fill();
    // Whether the last closing changed a value (the main window then runs
    // `ocultarcolumnas`).
    bool changed_on_close() const { return changed_on_close_; }

    QListWidget* page_list() const { return pages_; }
    QStackedWidget* stack() const { return stack_; }
    qt::GridView* parameter_view() const { return parameters_; }
    qt::GridView* material_view() const { return materials_; }
    qt::GridView* unit_view() const { return units_; }
    QLineEdit* field(int i) const { return fields_[i]; }
    QComboBox* unit_combo() const { return unit_combo_; }
    QPushButton* add_material_button() const { return add_material_; }

public slots:
    // OK asks about the changes and saves; Cancel (also Escape and the title
    // bar's close) saves nothing and puts back what the visit wrote.
    void done(int result) override;
    void reset_options();

private:
    void show_fields();
    void show_units();

    Document* doc_;
    Messages* messages_;
    OptionsDialog model_;
    std::filesystem::path database_dir_;
    FilesSnapshot visit_files_;
    bool changed_on_close_ = false;
    bool filling_ = false;
    QListWidget* pages_;
    QStackedWidget* stack_;
    qt::GridView* parameters_;
    qt::GridView* materials_;
    qt::GridView* units_;
    // The units table as shown: the file's English words in the user's language.
    Grid units_shown_;
    QLineEdit* fields_[3];
    QComboBox* unit_combo_;
    QPushButton* add_material_ = nullptr;
};

}  // namespace velmora::marulet::ui
