// Qt's own texts (edit menus, standard buttons) in German, from the translation built
// into the program.
#pragma once

class QCoreApplication;

// Installs the German translation of Qt's texts into app; returns whether it loaded.
bool installGermanTranslation(QCoreApplication& app);
