// The operations on a lot after slaughter: their tables and stored routines.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaPecLoteOperacoes(Catalogue& c);
void registerLoteOperacoesPackages();

ERP_AREA(.name = "lot_operations", .rank = 120, .declare = declareTorqaPecLoteOperacoes,
         .registerPackages = registerLoteOperacoesPackages)

} // namespace erp::erpdb
