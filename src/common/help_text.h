#pragma once
// The text of the help window's box: ten lines joined by CR LF, no line end after the last.
// The window's load writes the German one; the language texts write either.
#include <QString>

QString helpText(bool english);
