#include "AnchorLoads.h"

// Property tables of the anchor and design loads for the object-to-XML writer.

namespace {

template <class L>
TSerialClassBuilder<L> DesignLoadRootTable(const std::string& className) {
    using R = TCustomDesignLoadRoot;
    TSerialClassBuilder<L> builder(className);
    builder.Float("Nd", &R::Nd, &R::SetNd)
        .Float("Vyd", &R::Vyd, &R::SetVyd)
        .Float("x", &R::x, &R::Setx)
        .Float("DeltaNd", &R::DeltaNd, &R::SetDeltaNd)
        .Float("DeltaVd", &R::DeltaVd, &R::SetDeltaVd)
        .Float("Vxd", &R::Vxd, &R::SetVxd)
        .Float("Nue", &R::Nue, &R::SetNue)
        .Float("Vuex", &R::Vuex, &R::SetVuex)
        .Float("Vuey", &R::Vuey, &R::SetVuey);
    return builder;
}

const TSerialClassInfo& TAnchorLoadEUClass() {
    static const TSerialClassInfo info =
        DesignLoadRootTable<TAnchorLoadEU>("TAnchorLoadEU")
            .Object("ZugAnker", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.ZugAnker()); })
            .Object("ZugAnkerSchiene", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.ZugAnkerSchiene()); })
            .Object("ZugHerausziehen", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.ZugHerausziehen()); })
            .Object("ZugBetonausbruch", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.ZugBetonausbruch()); })
            .Object("ZugZusatzbewehrung", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.ZugZusatzbewehrung()); })
            .Object("ZugVerbundbewehrung", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.ZugVerbundbewehrung()); })
            .Object("QuerXAnker", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.QuerXAnker()); })
            .Object("QuerYAnker", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.QuerYAnker()); })
            .Object("QuerXAnkerSchiene", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.QuerXAnkerSchiene()); })
            .Object("QuerYAnkerSchiene", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.QuerYAnkerSchiene()); })
            .Object("QuerPryOut", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.QuerPryOut()); })
            .Object("QuerBetonkantenbruch1_1", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.QuerBetonkantenbruch1_1()); })
            .Object("QuerBetonkantenbruch1_2", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.QuerBetonkantenbruch1_2()); })
            .Object("QuerBetonkantenbruch2_1", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.QuerBetonkantenbruch2_1()); })
            .Object("QuerBetonkantenbruch2_2", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.QuerBetonkantenbruch2_2()); })
            .Object("QuerZusatzbewehrung", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.QuerZusatzbewehrung()); })
            .Object("QuerVerbundversagen", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.QuerVerbundversagen()); })
            .Object("QuerTolvar_Veda", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.QuerTolvar_Veda()); })
            .Object("QuerTolvar_Ved", "TNachweis",
                    [](TAnchorLoadEU& l) { return NachweisSerialObject(l.QuerTolvar_Ved()); })
            .Build();
    return info;
}

const TSerialClassInfo& TAnchorLoadUSClass() {
    static const TSerialClassInfo info =
        DesignLoadRootTable<TAnchorLoadUS>("TAnchorLoadUS")
            .Object("ZugAnker", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.ZugAnker()); })
            .Object("ZugAnkerSchiene", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.ZugAnkerSchiene()); })
            .Object("ZugHerausziehen", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.ZugHerausziehen()); })
            .Object("ZugBetonausbruch", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.ZugBetonausbruch()); })
            .Object("ZugZusatzbewehrung", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.ZugZusatzbewehrung()); })
            .Object("ZugVerbundbewehrung", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.ZugVerbundbewehrung()); })
            .Object("QuerXAnker1", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.QuerXAnker1()); })
            .Object("QuerYAnker1", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.QuerYAnker1()); })
            .Object("QuerXAnker2", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.QuerXAnker2()); })
            .Object("QuerYAnker2", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.QuerYAnker2()); })
            .Object("QuerXAnkerSchiene1", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.QuerXAnkerSchiene1()); })
            .Object("QuerYAnkerSchiene1", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.QuerYAnkerSchiene1()); })
            .Object("QuerXAnkerSchiene2", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.QuerXAnkerSchiene2()); })
            .Object("QuerYAnkerSchiene2", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.QuerYAnkerSchiene2()); })
            .Object("QuerPryOut", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.QuerPryOut()); })
            .Object("QuerBetonkantenbruch1_1", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.QuerBetonkantenbruch1_1()); })
            .Object("QuerBetonkantenbruch1_2", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.QuerBetonkantenbruch1_2()); })
            .Object("QuerBetonkantenbruch2_1", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.QuerBetonkantenbruch2_1()); })
            .Object("QuerBetonkantenbruch2_2", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.QuerBetonkantenbruch2_2()); })
            .Object("QuerTolvar_Veda", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.QuerTolvar_Veda()); })
            .Object("QuerTolvar_Ved", "TNachweis",
                    [](TAnchorLoadUS& l) { return NachweisSerialObject(l.QuerTolvar_Ved()); })
            .Build();
    return info;
}

const TSerialClassInfo& TDesignLoadEUClass() {
    static const TSerialClassInfo info =
        DesignLoadRootTable<TDesignLoadEU>("TDesignLoadEU")
            .Object("ZugProfilschenkel", "TNachweis",
                    [](TDesignLoadEU& l) { return NachweisSerialObject(l.ZugProfilschenkel()); })
            .Object("ZugSchraube", "TNachweis",
                    [](TDesignLoadEU& l) { return NachweisSerialObject(l.ZugSchraube()); })
            .Object("ZugBiegungSchiene", "TNachweis",
                    [](TDesignLoadEU& l) { return NachweisSerialObject(l.ZugBiegungSchiene()); })
            .Object("QuerySchraube", "TNachweis",
                    [](TDesignLoadEU& l) { return NachweisSerialObject(l.QuerySchraube()); })
            .Object("QuerYProfilschenkel", "TNachweis",
                    [](TDesignLoadEU& l) { return NachweisSerialObject(l.QuerYProfilschenkel()); })
            .Object("QuerYMitHebelarm", "TNachweis",
                    [](TDesignLoadEU& l) { return NachweisSerialObject(l.QuerYMitHebelarm()); })
            .Object("QuerxSchraube", "TNachweis",
                    [](TDesignLoadEU& l) { return NachweisSerialObject(l.QuerxSchraube()); })
            .Object("QuerXProfilschenkel", "TNachweis",
                    [](TDesignLoadEU& l) { return NachweisSerialObject(l.QuerXProfilschenkel()); })
            .Object("QuerxMitHebelarm", "TNachweis",
                    [](TDesignLoadEU& l) { return NachweisSerialObject(l.QuerxMitHebelarm()); })
            .Build();
    return info;
}

const TSerialClassInfo& TDesignLoadUSClass() {
    static const TSerialClassInfo info =
        DesignLoadRootTable<TDesignLoadUS>("TDesignLoadUS")
            .Object("ZugProfilschenkel", "TNachweis",
                    [](TDesignLoadUS& l) { return NachweisSerialObject(l.ZugProfilschenkel()); })
            .Object("ZugSchraube", "TNachweis",
                    [](TDesignLoadUS& l) { return NachweisSerialObject(l.ZugSchraube()); })
            .Object("ZugBiegungSchiene", "TNachweis",
                    [](TDesignLoadUS& l) { return NachweisSerialObject(l.ZugBiegungSchiene()); })
            .Object("QuerySchraube", "TNachweis",
                    [](TDesignLoadUS& l) { return NachweisSerialObject(l.QuerySchraube()); })
            .Object("QuerYProfilschenkel1", "TNachweis",
                    [](TDesignLoadUS& l) { return NachweisSerialObject(l.QuerYProfilschenkel1()); })
            .Object("QuerYProfilschenkel2", "TNachweis",
                    [](TDesignLoadUS& l) { return NachweisSerialObject(l.QuerYProfilschenkel2()); })
            .Object("QuerYMitHebelarm", "TNachweis",
                    [](TDesignLoadUS& l) { return NachweisSerialObject(l.QuerYMitHebelarm()); })
            .Object("QuerZusatzbewehrung", "TNachweis",
                    [](TDesignLoadUS& l) { return NachweisSerialObject(l.QuerZusatzbewehrung()); })
            .Object("QuerxSchraube", "TNachweis",
                    [](TDesignLoadUS& l) { return NachweisSerialObject(l.QuerxSchraube()); })
            .Object("QuerXProfilschenkel1", "TNachweis",
                    [](TDesignLoadUS& l) { return NachweisSerialObject(l.QuerXProfilschenkel1()); })
            .Object("QuerXProfilschenkel2", "TNachweis",
                    [](TDesignLoadUS& l) { return NachweisSerialObject(l.QuerXProfilschenkel2()); })
            .Object("QuerxMitHebelarm", "TNachweis",
                    [](TDesignLoadUS& l) { return NachweisSerialObject(l.QuerxMitHebelarm()); })
            .Build();
    return info;
}

}  // namespace

TSerialObject AnchorLoadListSerialObject(TAnchorLoadList& list) {
    static const TSerialClassInfo info =
        TSerialClassBuilder<TAnchorLoadList>("TAnchorLoadList")
            .Field("FObjects",
                   [](TAnchorLoadList& l) {
                       std::vector<TSerialObject> loads;
                       for (int i = 0; i < l.Count(); ++i) {
                           TCustomAnchorLoad* load = l.Items(i);
                           if (auto* eu = dynamic_cast<TAnchorLoadEU*>(load))
                               loads.push_back({&TAnchorLoadEUClass(), eu});
                           else if (auto* us = dynamic_cast<TAnchorLoadUS*>(load))
                               loads.push_back({&TAnchorLoadUSClass(), us});
                       }
                       return loads;
                   })
            .Build();
    return {&info, &list};
}

TSerialObject DesignLoadListSerialObject(TDesignLoadList& list) {
    static const TSerialClassInfo info =
        TSerialClassBuilder<TDesignLoadList>("TDesignLoadList")
            .Field("FObjects",
                   [](TDesignLoadList& l) {
                       std::vector<TSerialObject> loads;
                       for (int i = 0; i < l.Count(); ++i) {
                           TCustomDesignLoad* load = l.Items(i);
                           if (auto* eu = dynamic_cast<TDesignLoadEU*>(load))
                               loads.push_back({&TDesignLoadEUClass(), eu});
                           else if (auto* us = dynamic_cast<TDesignLoadUS*>(load))
                               loads.push_back({&TDesignLoadUSClass(), us});
                       }
                       return loads;
                   })
            .Build();
    return {&info, &list};
}
