#pragma once
// Interface languages: the dispatcher holds the active one; text tables bound to it switch their
// form's captions and hand out translated texts by identifier.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QWidget;

namespace erp::ui {

class TsiLangDispatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int Portuguese = 1;
    static constexpr int Spanish = 2;
    static constexpr int English = 3;
    static constexpr int NumOfLanguages = 3;

    explicit TsiLangDispatcher(QObject* parent = nullptr);

    int ActiveLanguage() const { return m_activeLanguage; }
    // Values outside 1..3 are ignored. The platform's own texts and Qt's follow it too (InterfaceLanguage),
    // even when the dispatcher already had that language.
    void SetActiveLanguage(int language);
    static QString LanguageName(int language);

signals:
    void languageChanged(int language);

private:
    int m_activeLanguage = Portuguese;
};

// One form's translated texts: strings by identifier ("IDS_0") and captions by component name
// (the object name of a control, or of the form for its title), each in the three languages.
class TsiLang : public QObject {
    Q_OBJECT
public:
    using Texts = std::array<QString, TsiLangDispatcher::NumOfLanguages>;

    // `form` is the root where captions are looked up by name; it also owns the table.
    explicit TsiLang(QWidget* form);

    // Follows the dispatcher's language from now on and applies it at once.
    void SetLangDispatcher(TsiLangDispatcher* dispatcher);
    TsiLangDispatcher* LangDispatcher() const { return m_dispatcher; }

    int ActiveLanguage() const;
    // Without a dispatcher the table keeps its own language.
    void SetActiveLanguage(int language);

    void AddString(const QString& id, const QString& portuguese, const QString& spanish,
                   const QString& english);
    void AddCaption(const QString& componentName, const QString& portuguese, const QString& spanish,
                    const QString& english);

    // The text in the active language; the Portuguese one when that is empty; empty when unknown.
    QString GetText(const QString& id) const;
    // Sets every registered caption to the active language.
    void Apply();

private:
    static QString pick(const Texts& texts, int language);

    QPointer<QWidget> m_form;
    QPointer<TsiLangDispatcher> m_dispatcher;
    QMetaObject::Connection m_connection;
    int m_ownLanguage = TsiLangDispatcher::Portuguese;
    QHash<QString, Texts> m_strings;
    QHash<QString, Texts> m_captions;
};

// Texts of the grid controls (menus, dialogs, captions) from an ini file whose sections are the
// languages, in file order, and whose keys are the texts' names.
class TGridLocalizer {
public:
    // Throws std::runtime_error when the file cannot be read.
    void LoadFromFile(const QString& fileName);
    QString FileName() const { return m_fileName; }

    QStringList Languages() const;
    int LanguageCount() const { return static_cast<int>(m_languages.size()); }
    // 0-based; clamped to the languages present.
    void SetLanguageIndex(int index);
    int LanguageIndex() const { return m_languageIndex; }

    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }

    // The active language's text for `key`, else `builtin`.
    QString text(const QString& key, const QString& builtin) const;

private:
    struct Language {
        QString name;
        QHash<QString, QString> texts;
    };
    std::vector<Language> m_languages;
    QString m_fileName;
    int m_languageIndex = 0;
    bool m_active = false;
};

} // namespace erp::ui
