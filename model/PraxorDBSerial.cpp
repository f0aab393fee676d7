/*
 * Describes the four catalogue lists, and the objects below them, as tables of named properties,
 * so that a writer can walk them without knowing the classes. CatalogueSerialObject pairs a list
 * with its table; that table's row function pairs the rows with theirs, and the rows of rails,
 * bolts and connections do the same for their data blocks. The tables are function-local statics,
 * built on first use and kept until the program ends, so objects can refer to them by address. The
 * objects point at live catalogue data without owning it, so a list must outlive the object made
 * from it.
 */
#include "PraxorDB.h"

// Property tables of the catalogue classes for the object-to-XML writer. The data rows take
// their properties from the same field lists as their accessors, so the two cannot drift apart.

namespace {

// One builder call per entry of a field list; C names the class being described.
#define ANKORADE_DB_SERIAL(Name, Tag, Kind) ANKORADE_DB_SERIAL_##Kind(Name)
// The name, getter and setter all derive from one entry: Laenge of kind Double becomes
// .Float("Laenge", &C::Laenge, &C::SetLaenge). C is resolved where the field list is expanded, so
// the enclosing function must define it. A kind without a macro of its own here does not compile.
#define ANKORADE_DB_SERIAL_Double(Name) .Float(#Name, &C::Name, &C::Set##Name)
#define ANKORADE_DB_SERIAL_LongInt(Name) .Integer(#Name, &C::Name, &C::Set##Name)
#define ANKORADE_DB_SERIAL_Boolean(Name) .Boolean(#Name, &C::Name, &C::Set##Name)
#define ANKORADE_DB_SERIAL_Text(Name) .String(#Name, &C::Name, &C::Set##Name)

// The item's GUID and name; its ID is left out because writing it marks the item changed.
template <class T>
TSerialClassBuilder<T> RowTable(const std::string& className) {
    TSerialClassBuilder<T> builder(className);
    builder.String("GUID", &TBaseObject::GUID, &TBaseObject::SetGUID)
        .String("Bezeichnung", &TBaseObject::Bezeichnung, &TBaseObject::SetBezeichnung);
    return builder;
}

template <class Row>
TSerialObject Described(const TSerialClassInfo& info, Row* row) {
    // A null row gives an empty object instead of a table with nothing behind it. The signature
    // does not tie info to Row, so the caller must pass the table built for exactly that class.
    return row ? TSerialObject{&info, row} : TSerialObject{};
}

const TSerialClassInfo& KonturpunktClass() {
    using C = TKonturpunkt;
    static const TSerialClassInfo info =
        TSerialClassBuilder<C>("TKonturpunkt") ANKORADE_KONTURPUNKT_FIELDS(ANKORADE_DB_SERIAL).Build();
    return info;
}

const TSerialClassInfo& KonturlistClass() {
    static const TSerialClassInfo info =
        TSerialClassBuilder<TKonturlist>("TKonturlist")
            .Field("FKonturpoints",
                   [](TKonturlist& list) {
                       // The points keep their order in the list and are passed as pointers, not
                       // copies. An empty contour gives an empty vector.
                       std::vector<TSerialObject> points;
                       for (int i = 0; i < list.Count(); ++i)
                           points.push_back({&KonturpunktClass(), list.Items(i)});
                       return points;
                   })
            .Build();
    return info;
}

const TSerialClassInfo& RailDataEUClass() {
    using C = TDBRailData_EU;
    static const TSerialClassInfo info =
        TSerialClassBuilder<C>("TDBRailData_EU") ANKORADE_DBRAILDATA_EU_FIELDS(ANKORADE_DB_SERIAL).Build();
    return info;
}

const TSerialClassInfo& RailDataUSClass() {
    using C = TDBRailData_US;
    static const TSerialClassInfo info =
        TSerialClassBuilder<C>("TDBRailData_US") ANKORADE_DBRAILDATA_US_FIELDS(ANKORADE_DB_SERIAL).Build();
    return info;
}

const TSerialClassInfo& RailClass() {
    using C = TDBRail;
    // The nested objects are fetched by functions that receive the rail, so this one table serves
    // every rail. Both US blocks of a rail share a table, whereas the two US blocks of a bolt have
    // separate classes and tables.
    static const TSerialClassInfo info =
        RowTable<C>("TDBRail")
            .Enumeration("Material", "TRailMaterial", &C::Material, &C::SetMaterial)
            .Enumeration("Ankertyp", "TAnkertyp", &C::Ankertyp, &C::SetAnkertyp)
            .Float("Ankerbreite", &C::Ankerbreite, &C::SetAnkerbreite)
            .Boolean("IsSupervisor", &C::IsSupervisor, &C::SetIsSupervisor)
            .Boolean("IsDynamic", &C::IsDynamic, &C::SetIsDynamic)
            .Enumeration("Herstellungsart", "THerstellungsart", &C::Herstellungsart, &C::SetHerstellungsart)
            .Boolean("ShowInUSVersion", &C::ShowInUSVersion, &C::SetShowInUSVersion)
            .Object("RailKonturlist", "TKonturlist",
                    [](C& r) { return Described(KonturlistClass(), r.RailKonturlist()); })
            .Object("AnchorKonturlist", "TKonturlist",
                    [](C& r) { return Described(KonturlistClass(), r.AnchorKonturlist()); })
            .Object("EU", "TDBRailData_EU", [](C& r) { return Described(RailDataEUClass(), r.EU()); })
            .Object("US_imperial", "TDBRailData_US",
                    [](C& r) { return Described(RailDataUSClass(), r.US_imperial()); })
            .Object("US_metrisch", "TDBRailData_US",
                    [](C& r) { return Described(RailDataUSClass(), r.US_metrisch()); })
            .Build();
    return info;
}

const TSerialClassInfo& RailsLengthClass() {
    using C = TDBRailsLength;
    // Laenge is an integer property and LaengeInch a floating-point one; they are described
    // separately, and neither is computed from the other here.
    static const TSerialClassInfo info =
        RowTable<C>("TDBRailsLength")
            .Integer("IDRail", &C::IDRail, &C::SetIDRail)
            .Integer("Laenge", &C::Laenge, &C::SetLaenge)
            .Integer("AnzahlAnker", &C::AnzahlAnker, &C::SetAnzahlAnker)
            .Boolean("Berechnung3_2", &C::Berechnung3_2, &C::SetBerechnung3_2)
            .Float("LaengeInch", &C::LaengeInch, &C::SetLaengeInch)
            .Build();
    return info;
}

const TSerialClassInfo& ScrewDataEUClass() {
    using C = TDBScrewData_EU;
    static const TSerialClassInfo info = TSerialClassBuilder<C>("TDBScrewData_EU")
                                             ANKORADE_DBSCREWDATA_CUSTOM_FIELDS(ANKORADE_DB_SERIAL)
                                                 ANKORADE_DBSCREWDATA_EU_FIELDS(ANKORADE_DB_SERIAL)
                                                     .Build();
    return info;
}

template <class C>
const TSerialClassInfo& ScrewDataUSClass(const std::string& className) {
    // There is one static table for each C, and className is used only when that table is first
    // built. Calls for the same C must therefore agree on the name, since a different one later
    // would have no effect.
    static const TSerialClassInfo info = TSerialClassBuilder<C>(className)
                                             ANKORADE_DBSCREWDATA_CUSTOM_FIELDS(ANKORADE_DB_SERIAL)
                                                 ANKORADE_DBSCREWDATA_US_FIELDS(ANKORADE_DB_SERIAL)
                                                     .Build();
    return info;
}

const TSerialClassInfo& ScrewClass() {
    using C = TDBScrew;
    static const TSerialClassInfo info =
        RowTable<C>("TDBScrew")
            .Enumeration("Guete", "TScrewGuete", &C::Guete, &C::SetGuete)
            .Enumeration("Ausfuehrung", "TScrewAusfuehrung", &C::Ausfuehrung, &C::SetAusfuehrung)
            .Enumeration("Verfuegbarkeit", "TScrewVerfuegbarkeit", &C::Verfuegbarkeit, &C::SetVerfuegbarkeit)
            .String("Durchmesser", &C::Durchmesser, &C::SetDurchmesser)
            .Enumeration("ScrewType", "TScrewType", &C::ScrewType, &C::SetScrewType)
            .Boolean("IsDynamic", &C::IsDynamic, &C::SetIsDynamic)
            .Object("EU", "TDBScrewData_EU", [](C& s) { return Described(ScrewDataEUClass(), s.EU()); })
            .Object("US_imperial", "TDBScrewData_US",
                    [](C& s) {
                        return Described(ScrewDataUSClass<TDBScrewData_US>("TDBScrewData_US"),
                                         s.US_imperial());
                    })
            .Object("US_metrisch", "TDBScrewData_USm",
                    [](C& s) {
                        // The metric block needs its own instantiation: its getters belong to
                        // TDBScrewData_USm, and its table carries that name.
                        return Described(ScrewDataUSClass<TDBScrewData_USm>("TDBScrewData_USm"),
                                         s.US_metrisch());
                    })
            .Build();
    return info;
}

template <class C>
const TSerialClassInfo& ConnectionDataClass(const std::string& className) {
    static const TSerialClassInfo info =
        TSerialClassBuilder<C>(className) ANKORADE_DBSCREWCONNECTIONDATA_FIELDS(ANKORADE_DB_SERIAL).Build();
    return info;
}

const TSerialClassInfo& ConnectionClass() {
    using C = TDBScrewConnection;
    using EU = TDBScrewConnectionData_EU;
    using US = TDBScrewConnectionData_US;
    static const TSerialClassInfo info =
        RowTable<C>("TDBScrewConnection")
            .Integer("RailID", &C::RailID, &C::SetRailID)
            .Integer("ScrewID", &C::ScrewID, &C::SetScrewID)
            .Object(
                "EU", "TDBScrewConnectionData_EU",
                [](C& c) { return Described(ConnectionDataClass<EU>("TDBScrewConnectionData_EU"), c.EU()); })
            .Object("US_imperial", "TDBScrewConnectionData_US",
                    [](C& c) {
                        return Described(ConnectionDataClass<US>("TDBScrewConnectionData_US"),
                                         c.US_imperial());
                    })
            .Object("US_metrisch", "TDBScrewConnectionData_US",
                    [](C& c) {
                        // This is the same instantiation as for US_imperial, so both blocks share
                        // one table. That holds together because both calls pass the same class
                        // name.
                        return Described(ConnectionDataClass<US>("TDBScrewConnectionData_US"),
                                         c.US_metrisch());
                    })
            .Build();
    return info;
}

#undef ANKORADE_DB_SERIAL
#undef ANKORADE_DB_SERIAL_Double
#undef ANKORADE_DB_SERIAL_LongInt
#undef ANKORADE_DB_SERIAL_Boolean
#undef ANKORADE_DB_SERIAL_Text

// A catalogue list: its rows as the elements of FObjects.
template <class List>
TSerialObject ListObject(List& list, const std::string& className, const TSerialClassInfo& rowClass) {
    // The table is built once for each List type, and its function keeps referring to the rowClass
    // of that first call. The argument must therefore live until the program ends, as the statics
    // returned by RailClass and its siblings do; a table local to the caller would leave a
    // dangling reference.
    static const TSerialClassInfo info = TSerialClassBuilder<List>(className)
                                             .Field("FObjects",
                                                    [&rowClass](List& l) {
                                                        std::vector<TSerialObject> rows;
                                                        // The rows are collected when this function runs,
                                                        // not when the list object is made, so rows added in
                                                        // between are included. The list still owns them,
                                                        // and removing a row invalidates the pointer
                                                        // collected here.
                                                        for (const auto& row : l.Objects())
                                                            rows.push_back({&rowClass, row.get()});
                                                        return rows;
                                                    })
                                             .Build();
    return {&info, &list};
}

}  // namespace

// The overloads select the class name and row table by list type, so another catalogue list needs
// its own row table and one more overload.
TSerialObject CatalogueSerialObject(TDBRailsList& list) {
    return ListObject(list, "TDBRailsList", RailClass());
}
TSerialObject CatalogueSerialObject(TDBRailsLengthlist& list) {
    return ListObject(list, "TDBRailsLengthlist", RailsLengthClass());
}
TSerialObject CatalogueSerialObject(TDBScrewslist& list) {
    return ListObject(list, "TDBScrewslist", ScrewClass());
}
TSerialObject CatalogueSerialObject(TDBScrewConnectionlist& list) {
    return ListObject(list, "TDBScrewConnectionlist", ConnectionClass());
}
