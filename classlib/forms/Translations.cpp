/*
 * Finds and installs the user-interface translation catalogue, trying the exact locale name before
 * its bare language. CandidateLanguages gives the names to try and CatalogueFolder the folder to
 * look in. SetDefaultLang installs the first catalogue that loads in place of the one installed
 * before, and can have every open TCustomForm retranslate. A static guarded pointer keeps the
 * installed translator between calls so that the next success can delete it.
 */
#include "Translations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

#include "TCustomForm.h"

namespace {

// "ru_RU" gives ["ru_RU", "ru"], while "ru" gives only ["ru"], because the part before the first
// underscore is then the whole name.
QStringList CandidateLanguages(const QString& lang)
{
    const QString wanted = lang.isEmpty() ? QLocale::system().name() : lang;
    QStringList candidates{wanted};
    const QString language = wanted.section(u'_', 0, 0);
    if (language != wanted)
        candidates.append(language);
    return candidates;
}

QString CatalogueFolder(const QString& dir)
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // QDir::filePath returns an absolute Dir unchanged, so only a relative Dir is joined to the
    // program's folder.
    return dir.isEmpty() ? programFolder.filePath(QStringLiteral("languages")) : programFolder.filePath(dir);
}

} // namespace

QString SetDefaultLang(const QString& Lang, const QString& Dir, const QString& LocaleFileName, bool ForceUpdate)
{
    // The catalogue in use; Qt's application owns it.
    static QPointer<QTranslator> current;

    const QDir folder(CatalogueFolder(Dir));
    const QString baseName =
        LocaleFileName.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() : LocaleFileName;
    for (const QString& language : CandidateLanguages(Lang)) {
        // QTranslator would itself fall back from "ru_RU" to "ru"; looking for
        // the exact file first tells which language was found.
        const QString path = folder.filePath(QStringLiteral("%1.%2.qm").arg(baseName, language));
        auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
        // A candidate with no file or an unloadable one is skipped, and the unique_ptr deletes its
        // unused translator.
        if (!QFileInfo::exists(path) || !translator->load(path))
            continue;
        // The guarded pointer is null on the first call, and deleting null does nothing.
        delete current.data();
        current = translator.release();
        QCoreApplication::installTranslator(current);
        if (ForceUpdate)
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<TCustomForm*>(window))
                    form->Retranslate();
        return language;
    }
    // The translator installed before stays installed.
    return QString();
}
