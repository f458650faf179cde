#include "qtcommon/translation.h"

#include "common/folders.h"
#include "common/textfile.h"
#include "common/translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velmora::qt {
namespace {

const char* const kSettingFile = "language";

std::filesystem::path setting_path(const std::filesystem::path& data_dir) { return data_dir / kSettingFile; }

// A locale name as the translation files write it: "pt-BR" and "pt_BR.UTF-8"
// give "pt_BR".
QString locale_code(const QString& name) {
    QString code = name.section('.', 0, 0).section('@', 0, 0);
    code.replace('-', '_');
    return code;
}

// Its language part: "es_BO" and "es_419" give "es".
QString language_of(const QString& name) { return locale_code(name).section('_', 0, 0).toLower(); }

std::string engine_hook(const char* context, const char* source) {
    return QCoreApplication::translate(context, source).toStdString();
}

}  // namespace

QString translations_dir() {
    QStringList candidates;
    const QByteArray env = qgetenv("VELMORA_TRANSLATIONS_DIR");
    if (!env.isEmpty()) candidates << QString::fromLocal8Bit(env);
    // Installed: the programs lie in <prefix>/lib/velmora (the designers one
    // folder deeper) or <prefix>/bin; the translations in <prefix>/share/velmora.
    QDir up(QCoreApplication::applicationDirPath());
    for (int level = 0; level < 3 && up.cdUp(); ++level) candidates << up.filePath("share/velmora/translations");
#ifdef VELMORA_BUILD_TRANSLATIONS_DIR
    candidates << QStringLiteral(VELMORA_BUILD_TRANSLATIONS_DIR);
#endif
    for (const QString& c : candidates)
        if (!QDir(c).entryList({"velmora_*.qm"}, QDir::Files).isEmpty()) return c;
    return {};
}

QStringList available_languages() {
    QStringList codes{"en"};
    const QString dir = translations_dir();
    if (dir.isEmpty()) return codes;
    for (const QString& file : QDir(dir).entryList({"velmora_*.qm"}, QDir::Files, QDir::Name)) {
        const QString code = QFileInfo(file).completeBaseName().mid(QStringLiteral("velmora_").size());
        if (!code.isEmpty() && !codes.contains(code)) codes << code;
    }
    return codes;
}

QString language_name(const QString& code) {
    // Each translation names its own language: the translation of this text.
    static const struct {
        const char* source;
        const char* comment;
    } kName = QT_TRANSLATE_NOOP3("velmora::qt::Language", "English", "the name of this translation's language, in it");
    if (code == "en") return kName.source;
    QTranslator file;
    if (file.load("velmora_" + code, translations_dir())) {
        const QString name = file.translate("velmora::qt::Language", kName.source, kName.comment);
        if (!name.isEmpty()) return name;
    }
    return code;
}

QString stored_language(const std::filesystem::path& data_dir) {
    std::error_code ec;
    const auto path = setting_path(data_dir);
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    try {
        const std::string text = textfile::read_text(path);
        return QString::fromStdString(text).section('\n', 0, 0).trimmed();
    } catch (const std::exception&) {
        return {};
    }
}

void store_language(const std::filesystem::path& data_dir, const QString& code) {
    const auto path = setting_path(data_dir);
    if (code.isEmpty()) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return;
    }
    ensure_dir(path.parent_path());
    textfile::write_lines(path, {code.toStdString()});
}

QString pick_language(const QString& stored, const QStringList& ui_languages, const QStringList& available) {
    if (available.contains(stored)) return stored;
    for (const QString& ui : ui_languages) {
        const QString full = locale_code(ui);
        const QString code = language_of(ui);
        if (code == "c" || code == "posix") return "en";
        // The country's own translation, else the language's, else another
        // country's ("pt_PT" takes "pt_BR" rather than none).
        if (available.contains(full)) return full;
        if (available.contains(code)) return code;
        for (const QString& a : available)
            if (language_of(a) == code) return a;
    }
    return "en";
}

QString chosen_language(const std::filesystem::path& data_dir) {
    return pick_language(stored_language(data_dir), QLocale::system().uiLanguages(), available_languages());
}

namespace {
QString g_installed = QStringLiteral("en");
}  // namespace

QString installed_language() { return g_installed; }

QString install_translations(const QString& wanted) {
    const QString code = !wanted.isEmpty() && available_languages().contains(wanted)
                             ? wanted
                             : chosen_language(Folders::from_environment().common_root() / "Velmora");
    if (code == "en") return g_installed = code;
    auto* own = new QTranslator(QCoreApplication::instance());
    if (!own->load("velmora_" + code, translations_dir())) {
        delete own;
        return "en";
    }
    // Qt's own texts (the Yes / No buttons, the file dialogs), when the
    // system has them.
    auto* qt_base = new QTranslator(QCoreApplication::instance());
    if (qt_base->load("qtbase_" + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt_base);
    else
        delete qt_base;
    QCoreApplication::installTranslator(own);
    set_translate_hook(&engine_hook);
    return g_installed = code;
}

}  // namespace velmora::qt
