#pragma once
// The module's one data module: the database component every query reaches through the alias
// "Data_Base", the language dispatcher and the grid texts' localizer.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/ui/LangDispatcher.h"

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    // Runs DataModuleCreate once; the application object calls it after construction.
    void AfterConstruction();

    erp::db::Database Database1;
    erp::ui::TsiLangDispatcher* siLangDispatcher_Main;
    erp::ui::TGridLocalizer cxLocalizer;

    // Runs when Database1 opens a connection of its own (never when a handle is attached).
    void Database1AfterConnect(erp::db::Database& Sender);
    void DataModuleCreate();
    void SetEmpresa(double codigo_empresa);

private:
    bool m_created = false;
};

constinit inline QPointer<TDataModule_Library> DataModule_Library;

namespace erp::frame {

// The grid texts' translation file, looked for in the host program's folder.
inline constexpr const char* kGridTranslationFile = "traducaodevexpress.ini";

// The password of the database role TORQA_USER: setting TORQA_ROLE_PASSWORD, "demo" by default.
// Never logged or shown.
QString rolePassword();

// Database1's parameters until the host hands its own over. Server, user and password are settings
// (TORQA_DEV_SERVER, TORQA_DEV_USER, TORQA_DEV_PASSWORD).
QStringList designTimeParams();

struct Statement {
    QString sql;
    erp::db::Binds binds;
};
// What a connection of the module's own runs first: the role, the session formats, the company of
// "DEFAULT COMPANY" (1 when missing or not a number).
std::vector<Statement> afterConnectStatements(const erp::db::Database& database);

} // namespace erp::frame
