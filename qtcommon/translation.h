#pragma once
// The language of the windows.
//
// Every program calls install_translations() right after creating its
// QApplication. The language is the one chosen in the launcher (stored per
// user in <common documents>/Velmora/language: "en", "es" ...), else the first
// of the system's user-interface languages (LANGUAGE, then LC_ALL /
// LC_MESSAGES / LANG) that is English or has a translation file. The
// translation files are translations/velmora_<code>.qm (built by lrelease from
// the .ts files of the source tree): found beside a build's programs and in
// <prefix>/share/velmora/translations when installed.
//
// Adding a language is adding translations/velmora_<code>.ts: the build
// compiles it, the launcher lists it, and this function loads it.
#include <QString>
#include <QStringList>
#include <filesystem>

namespace velmora::qt {

// The folder holding velmora_<code>.qm for this build or installation (empty
// when none is found).
QString translations_dir();

// "en" and the code of every translation found, English first.
QStringList available_languages();

// The language's own name ("English", "Español").
QString language_name(const QString& code);

// The per-user choice, kept in the file "language" of the suite's per-user
// folder `data_dir` (<common documents>/Velmora): "" (follow the system), or a
// language code.
QString stored_language(const std::filesystem::path& data_dir);
// Stores a choice ("" removes it); throws the file error when it cannot be written.
void store_language(const std::filesystem::path& data_dir, const QString& code);

// The language to start in: the stored choice when it is available, else the
// first of the user-interface languages (most wanted first: "es-BO",
// "en_US.UTF-8", "C") that is English or available; English when none is.
QString pick_language(const QString& stored, const QStringList& ui_languages, const QStringList& available);

// The language the programs start in, from the stored choice and the system.
QString chosen_language(const std::filesystem::path& data_dir);

// Loads and installs the chosen language's translation (the suite's texts,
// Qt's own buttons and dialogs) and the engines' translation hook. Returns
// the language code in use ("en" when the windows stay in English).
// `wanted` is a language handed over by the program that started this one
// (Quenby runs as root through pkexec, which passes on neither the user's
// environment nor the user's folder): used instead of the stored choice when
// it is available, ignored otherwise.
QString install_translations(const QString& wanted = {});

// The language install_translations() put in use ("en" before it ran).
QString installed_language();

}  // namespace velmora::qt
