/*
 * Hands the one shared schema registry to each area's declare function in a fixed order, once per
 * process.
 */
#include "QZSchema.h"

namespace qz {

void declareFunSchema(SchemaRegistry&);
void declareComponentSchema(SchemaRegistry&);
void declareShellSchema(SchemaRegistry&);
void declareBasedataSchema(SchemaRegistry&);
void declareProductsSchema(SchemaRegistry&);
void declareClientsSchema(SchemaRegistry&);
void declareOrdersSchema(SchemaRegistry&);
void declareDeliveriesSchema(SchemaRegistry&);
void declareReceiptsSchema(SchemaRegistry&);
void declarePrintingSchema(SchemaRegistry&);
void declareQuotationsSchema(SchemaRegistry&);
void declareStatisticsSchema(SchemaRegistry&);
void declareFielddefsSchema(SchemaRegistry&);

void declareSchemas()
{
    static bool done = false;
    // The flag is set before the declare functions run, so a call that comes back here from inside
    // one of them returns at once instead of recursing or declaring an area twice.
    if (done)
        return;
    done = true;
    SchemaRegistry& r = SchemaRegistry::instance();
    declareFunSchema(r);
    declareComponentSchema(r);
    declareShellSchema(r);
    declareBasedataSchema(r);
    declareProductsSchema(r);
    declareClientsSchema(r);
    declareOrdersSchema(r);
    declareDeliveriesSchema(r);
    declareReceiptsSchema(r);
    declarePrintingSchema(r);
    declareQuotationsSchema(r);
    declareStatisticsSchema(r);
    declareFielddefsSchema(r);
}

} // namespace qz
