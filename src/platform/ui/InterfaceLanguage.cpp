/*
 * Holds the interface language of the process and supplies the texts that depend on it. SetActive
 * stores the language number, sets Qt's default locale and swaps the translator for Qt's own
 * texts. Caption and ButtonText read the stored number at each call, so dialogs built after a
 * change use the new language. Until SetActive is called the texts are Portuguese and no
 * translator is installed from here.
 */
#include "platform/ui/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <array>

#include "platform/ui/LangDispatcher.h"

namespace erp::ui {

namespace {

using Texts = std::array<const char*, TsiLangDispatcher::NumOfLanguages>;

int s_active = TsiLangDispatcher::Portuguese;
// Owned by the application object, so it goes with it.
QPointer<QTranslator> s_installed;

// Language numbers start at 1. SetActive relies on this check to keep the index in pick inside its
// table.
bool valid(int language) {
    return language >= 1 && language <= TsiLangDispatcher::NumOfLanguages;
}

QString pick(const Texts& texts) {
    // Language 1 reads entry 0, so each table must list its texts in the order of the language
    // numbers. A table with too few texts is padded with null pointers, which give an empty
    // string.
    return QString::fromUtf8(texts[static_cast<size_t>(s_active - 1)]);
}

// Names as Qt's catalogues spell them; Brazilian Portuguese is the plants' own.
QString localeName(int language) {
    switch (language) {
    case TsiLangDispatcher::Portuguese:
        return QStringLiteral("pt_BR");
    case TsiLangDispatcher::Spanish:
        return QStringLiteral("es");
    case TsiLangDispatcher::English:
        return QStringLiteral("en");
    }
    return {};
}

} // namespace

int InterfaceLanguage::Active() {
    return s_active;
}

void InterfaceLanguage::SetActive(int language) {
    if (!valid(language)) return;
    s_active = language;
    // Month names and type names in Qt's dialogs (file dialog, calendar); numbers and dates of the
    // system's own go through its formatting module, which keeps the Brazilian separators.
    QLocale::setDefault(QLocale(localeName(language)));
    QCoreApplication* app = QCoreApplication::instance();
    // Before the application object exists only the number and the locale are set; the translator
    // needs a later call.
    if (!app) return;
    const QString catalogue = QtCatalogue(language);
    // The same catalogue is already in use, so it is not loaded again.
    if (s_installed && s_installed->filePath() == catalogue) return;
    delete s_installed.data(); // takes itself out of the application
    // Without a catalogue Qt's own texts stay in their built-in English; the old translator is
    // gone by now, so no former language lingers.
    if (catalogue.isEmpty()) return;
    auto* translator = new QTranslator(app);
    if (!translator->load(catalogue)) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    // Set only after a successful load; after a failed one InstalledQtCatalogue gives an empty
    // string.
    s_installed = translator;
}

QString InterfaceLanguage::QtCatalogue(int language, const QString& folder) {
    const QString name = localeName(language);
    if (name.isEmpty()) return {};
    const QDir dir(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder);
    // The full name is tried before the bare language: "pt_BR" looks for qtbase_pt_BR.qm, then
    // qtbase_pt.qm, while "es" has a single candidate.
    QStringList names{name};
    if (name.contains(QLatin1Char('_'))) names << name.section(QLatin1Char('_'), 0, 0);
    for (const QString& n : names) {
        const QString path = dir.filePath(QStringLiteral("qtbase_%1.qm").arg(n));
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

QString InterfaceLanguage::InstalledQtCatalogue() {
    return s_installed ? s_installed->filePath() : QString();
}

QString InterfaceLanguage::Caption(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::Warning:
        return pick({"Aviso", "Advertencia", "Warning"});
    case MsgDlgType::Error:
        return pick({"Erro", "Error", "Error"});
    case MsgDlgType::Information:
        return pick({"Informação", "Información", "Information"});
    case MsgDlgType::Confirmation:
        return pick({"Confirmação", "Confirmación", "Confirmation"});
    }
    return {};
}

// The '&' marks the letter that works as the button's shortcut, so "&Sim" answers to Alt+S.
QString InterfaceLanguage::ButtonText(DialogResult button) {
    switch (button) {
    case DialogResult::Ok:
        return pick({"&OK", "&Aceptar", "&OK"});
    case DialogResult::Cancel:
        return pick({"&Cancelar", "&Cancelar", "&Cancel"});
    case DialogResult::Yes:
        return pick({"&Sim", "&Sí", "&Yes"});
    case DialogResult::No:
        return pick({"&Não", "&No", "&No"});
    }
    return {};
}

} // namespace erp::ui
