/*
 * Switches the interface among three languages and hands out translated texts. A dispatcher keeps
 * the active language number and signals its change; a text table bound to it answers by setting
 * its form's captions again, and reads the dispatcher's language at the moment a string is asked
 * for. The grid localizer stands apart: its texts come from an ini file, and its own 0-based index
 * and active flag decide what it returns.
 */
#include "platform/ui/LangDispatcher.h"

#include "platform/ui/InterfaceLanguage.h"

#include <QFile>
#include <QMetaProperty>
#include <QStringDecoder>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace erp::ui {

TsiLangDispatcher::TsiLangDispatcher(QObject* parent) : QObject(parent) {}

void TsiLangDispatcher::SetActiveLanguage(int language) {
    if (language < 1 || language > NumOfLanguages) return;
    InterfaceLanguage::SetActive(language);
    if (language == m_activeLanguage) return;
    // Stored before the signal: bound tables ignore the signal's argument and read
    // ActiveLanguage() back while it is being emitted.
    m_activeLanguage = language;
    emit languageChanged(language);
}

QString TsiLangDispatcher::LanguageName(int language) {
    switch (language) {
    case Portuguese:
        return QStringLiteral("Portuguese");
    case Spanish:
        return QStringLiteral("Spanish");
    case English:
        return QStringLiteral("English");
    }
    return {};
}

TsiLang::TsiLang(QWidget* form) : QObject(form), m_form(form) {}

void TsiLang::SetLangDispatcher(TsiLangDispatcher* dispatcher) {
    // Without this, a table moved to another dispatcher would still be re-applied by the former
    // one.
    disconnect(m_connection);
    m_dispatcher = dispatcher;
    if (dispatcher)
        m_connection = connect(dispatcher, &TsiLangDispatcher::languageChanged, this, [this] { Apply(); });
    Apply();
}

int TsiLang::ActiveLanguage() const {
    // The pointer turns null when the dispatcher is destroyed, and the table falls back to its own
    // language, which stays untouched while a dispatcher is set.
    return m_dispatcher ? m_dispatcher->ActiveLanguage() : m_ownLanguage;
}

void TsiLang::SetActiveLanguage(int language) {
    if (m_dispatcher) {
        // Switches every table bound to the same dispatcher; this one's captions follow through
        // the signal.
        m_dispatcher->SetActiveLanguage(language);
        return;
    }
    if (language < 1 || language > TsiLangDispatcher::NumOfLanguages || language == m_ownLanguage) return;
    m_ownLanguage = language;
    Apply();
}

void TsiLang::AddString(const QString& id, const QString& portuguese, const QString& spanish,
                        const QString& english) {
    m_strings.insert(id, Texts{portuguese, spanish, english});
}

void TsiLang::AddCaption(const QString& componentName, const QString& portuguese, const QString& spanish,
                         const QString& english) {
    // Only recorded here: the control shows it at the next Apply(). A second entry for the same
    // name replaces the first.
    m_captions.insert(componentName, Texts{portuguese, spanish, english});
}

QString TsiLang::pick(const Texts& texts, int language) {
    // Languages count from 1 and the array from 0: Spanish, 2, reads texts[1]. Both setters keep
    // the number within 1..3, so it is not checked again.
    const QString& chosen = texts[static_cast<size_t>(language - 1)];
    return chosen.isEmpty() ? texts[0] : chosen;
}

QString TsiLang::GetText(const QString& id) const {
    const auto it = m_strings.constFind(id);
    return it == m_strings.cend() ? QString() : pick(*it, ActiveLanguage());
}

namespace {
void setCaption(QObject* object, const QString& caption) {
    if (object->isWidgetType() && static_cast<QWidget*>(object)->isWindow()) {
        static_cast<QWidget*>(object)->setWindowTitle(caption);
        return;
    }
    const QMetaObject* meta = object->metaObject();
    // The first writable property wins: a button takes "text", a group box, which has none, takes
    // "title". An object with none of the three is left as it is.
    for (const char* name : {"text", "title", "windowTitle"}) {
        const int index = meta->indexOfProperty(name);
        if (index >= 0 && meta->property(index).isWritable()) {
            object->setProperty(name, caption);
            return;
        }
    }
}
} // namespace

void TsiLang::Apply() {
    if (!m_form) return;
    const int language = ActiveLanguage();
    for (auto it = m_captions.cbegin(); it != m_captions.cend(); ++it) {
        // findChild searches only below the form, so the form's own name is compared first. A name
        // that matches nothing is skipped.
        QObject* target =
            m_form->objectName() == it.key() ? m_form.data() : m_form->findChild<QObject*>(it.key());
        if (target) setCaption(target, pick(it.value(), language));
    }
}

void TGridLocalizer::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    // Older files are in a Latin code page rather than UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString content = utf8(bytes);
    // Latin-1 gives every byte a character, so this second decoding cannot fail.
    if (utf8.hasError()) content = QString::fromLatin1(bytes);

    std::vector<Language> languages;
    for (QString line : content.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            languages.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Drops lines without "=", with nothing before it, or ahead of the first section.
        if (eq <= 0 || languages.empty()) continue;
        // Only the first "=" separates, so a value may contain others. Trimming comes before the
        // quotes are removed, so blanks inside quotes survive.
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        languages.back().texts.insert(line.left(eq).trimmed(), value);
    }
    // Replaced only now: a file that cannot be opened leaves the earlier texts in use.
    m_languages = std::move(languages);
    m_fileName = fileName;
    // Fits the index to the new file: index 2 becomes 1 when only two languages were read.
    SetLanguageIndex(m_languageIndex);
}

QStringList TGridLocalizer::Languages() const {
    QStringList names;
    for (const auto& language : m_languages)
        names << language.name;
    return names;
}

void TGridLocalizer::SetLanguageIndex(int index) {
    // The inner max keeps the upper bound at 0 when no language is loaded; clamp needs a bound not
    // below the lower one.
    m_languageIndex = std::clamp(index, 0, std::max(0, LanguageCount() - 1));
}

QString TGridLocalizer::text(const QString& key, const QString& builtin) const {
    // With nothing loaded the index 0 is not below the count 0, so this test also guards the
    // access below.
    if (!m_active || m_languageIndex >= LanguageCount()) return builtin;
    const auto& texts = m_languages[static_cast<size_t>(m_languageIndex)].texts;
    const auto it = texts.constFind(key);
    return it == texts.cend() ? builtin : *it;
}

} // namespace erp::ui
