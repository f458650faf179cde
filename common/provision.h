#pragma once
// Shipped reference files (catalogues, defaults, help pages) are copied into a
// program's data folder when absent, the way an installer would, before the
// program's own start-up runs. A file already there is never overwritten.
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

// The folder holding the shipped data of one program ("kelvaro", "budget" ...):
// $VELMORA_DATA_DIR/<name>, <exe dir>/data/<name>, share/velmora/<name> one to
// three folders above the executable's folder (an installed program), or the
// source tree's data/<name>. Empty when none exists.
std::filesystem::path shipped_data_dir(const std::string& program, const std::filesystem::path& exe_dir = {});

// Copies the regular files directly inside `from` (the examples folder and
// other subfolders are not reference data) into `to` when absent there.
// Returns the names copied.
std::vector<std::string> provision_reference_files(const std::filesystem::path& from,
                                                   const std::filesystem::path& to);

// The example projects: the regular files of `examples` are copied into the
// user's Projects folder `projects` once, at the program's first start (when
// `marker` does not exist yet), and never over a file of the same name. The
// marker is written afterwards, so examples the user deleted or changed later
// are left alone. Returns the names copied.
std::vector<std::string> provision_examples(const std::filesystem::path& examples,
                                            const std::filesystem::path& projects,
                                            const std::filesystem::path& marker);

// Where provision_examples keeps its marker for one program: beside the
// program's data folder ("<common>/Velmora/<Program>/examples copied").
std::filesystem::path examples_marker(const std::filesystem::path& database_dir);

}  // namespace velmora
