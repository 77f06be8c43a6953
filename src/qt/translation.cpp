// Loads Qt's German translation from the program's resources, so the program speaks
// German whatever translations the machine has installed.
#include "translation.h"

#include <QCoreApplication>
#include <QTranslator>

bool installGermanTranslation(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/i18n/qtbase_de.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
