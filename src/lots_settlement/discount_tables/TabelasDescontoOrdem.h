#pragma once
// What the order detail opens of its discount tables, plugged into its "Incluir" and "Alterar" by the
// module: the insert dialog for the order, and the percentage editor over the detail's linked row.
class QWidget;

namespace erp::db {
class Query;
}

namespace erp::lots_settlement {

void IncluiTabelasDescontoOrdem(QWidget* dono, double ordem, double empresa);
void AlteraTabelaDescontoOrdem(QWidget* dono, db::Query& tabelas);

} // namespace erp::lots_settlement
