#pragma once

#include <QString>

namespace tessaro::host {

// Looks at a program library before it is loaded: is it there, is it a library of a
// known kind (ELF or PE), and does the file hold every byte its headers point at?
// Loading a library that was cut short maps pages past the end of the file and kills
// the process on first touch, so a short file must be caught here. Returns an empty
// string when the file looks whole, else the reason in English.
[[nodiscard]] QString libraryProblem(const QString &path);

}  // namespace tessaro::host
