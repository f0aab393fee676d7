#pragma once
// What the object-to-XML writer knows about a class: its name, its properties (name, type name,
// kind, readable/writable, access) and its dynamic-array fields of objects. C++ has no run-time
// property list, so every class that is written describes itself with a table built here; the
// tables live next to the classes, so this layer needs nothing of them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TSerialClassInfo;

// A described object: its table and the instance.
struct TSerialObject {
    const TSerialClassInfo* Class = nullptr;
    void* Instance = nullptr;
    explicit operator bool() const { return Class && Instance; }
};

enum class TSerialTypeKind { Integer, Int64, Char, String, Enumeration, Float, Class, Other };

// The value of a class-typed property: nothing, another described object, a list of numbers or
// texts, or a stream of bytes.
struct TSerialClassValue {
    enum class TKind { Nil, Object, IntegerList, DoubleList, StringList, Stream };
    TKind Kind = TKind::Nil;
    TSerialObject Object;
    std::vector<int64_t> Integers;
    std::vector<double> Doubles;
    std::vector<std::string> Strings;
    std::vector<uint8_t> Bytes;
};

struct TSerialProperty {
    std::string Name;
    std::string TypeName;
    TSerialTypeKind Kind = TSerialTypeKind::Other;
    bool Readable = true;
    bool Writable = true;
    // By kind: whole numbers, characters and enumerations (the ordinal) as int64; reals as double;
    // texts as UTF-8; class values through GetClass. A missing function is a property that cannot
    // be read or written that way.
    std::function<int64_t(void*)> GetOrdinal;
    std::function<void(void*, int64_t)> SetOrdinal;
    std::function<double(void*)> GetFloat;
    std::function<void(void*, double)> SetFloat;
    std::function<std::string(void*)> GetString;
    std::function<void(void*, const std::string&)> SetString;
    std::function<TSerialClassValue(void*)> GetClass;
};

// A dynamic-array field whose elements may be objects.
struct TSerialField {
    std::string Name;
    bool IsDynamicArray = true;
    std::function<std::vector<TSerialObject>(void*)> Elements;
};

struct TSerialClassInfo {
    std::string ClassName;
    std::vector<TSerialProperty> Properties;  // the class's own and its ancestors', in order
    std::vector<TSerialField> Fields;
};

// Builds a table for class T from its getters and setters.
template <class T>
class TSerialClassBuilder {
  public:
    explicit TSerialClassBuilder(std::string className) { FInfo.ClassName = std::move(className); }

    // Starts from the ancestor's table (its properties come first).
    TSerialClassBuilder& Inherit(const TSerialClassInfo& base) {
        FInfo.Properties.insert(FInfo.Properties.end(), base.Properties.begin(), base.Properties.end());
        FInfo.Fields.insert(FInfo.Fields.end(), base.Fields.begin(), base.Fields.end());
        return *this;
    }

    // Getters and setters may be members of T or of one of its ancestors (C).
    template <class V, class C>
    TSerialClassBuilder& Float(const std::string& name, V (C::*get)() const, void (C::*set)(V),
                               const std::string& typeName = "Double") {
        TSerialProperty p = Base(name, typeName, TSerialTypeKind::Float, set != nullptr);
        p.GetFloat = [get](void* o) {
            return static_cast<double>((static_cast<C*>(static_cast<T*>(o))->*get)());
        };
        if (set)
            p.SetFloat = [set](void* o, double v) {
                (static_cast<C*>(static_cast<T*>(o))->*set)(static_cast<V>(v));
            };
        FInfo.Properties.push_back(std::move(p));
        return *this;
    }

    template <class V, class C>
    TSerialClassBuilder& Integer(const std::string& name, V (C::*get)() const, void (C::*set)(V),
                                 const std::string& typeName = "Integer") {
        TSerialProperty p =
            Base(name, typeName, sizeof(V) > 4 ? TSerialTypeKind::Int64 : TSerialTypeKind::Integer,
                 set != nullptr);
        p.GetOrdinal = [get](void* o) {
            return static_cast<int64_t>((static_cast<C*>(static_cast<T*>(o))->*get)());
        };
        if (set)
            p.SetOrdinal = [set](void* o, int64_t v) {
                (static_cast<C*>(static_cast<T*>(o))->*set)(static_cast<V>(v));
            };
        FInfo.Properties.push_back(std::move(p));
        return *this;
    }

    // Booleans and enumerations: the ordinal.
    template <class V, class C>
    TSerialClassBuilder& Enumeration(const std::string& name, const std::string& typeName,
                                     V (C::*get)() const, void (C::*set)(V)) {
        TSerialProperty p = Base(name, typeName, TSerialTypeKind::Enumeration, set != nullptr);
        p.GetOrdinal = [get](void* o) {
            return static_cast<int64_t>((static_cast<C*>(static_cast<T*>(o))->*get)());
        };
        if (set)
            p.SetOrdinal = [set](void* o, int64_t v) {
                (static_cast<C*>(static_cast<T*>(o))->*set)(static_cast<V>(v));
            };
        FInfo.Properties.push_back(std::move(p));
        return *this;
    }

    template <class C>
    TSerialClassBuilder& Boolean(const std::string& name, bool (C::*get)() const, void (C::*set)(bool)) {
        return Enumeration<bool, C>(name, "Boolean", get, set);
    }

    template <class R, class A, class C>
    TSerialClassBuilder& String(const std::string& name, R (C::*get)() const, void (C::*set)(A),
                                const std::string& typeName = "string") {
        TSerialProperty p = Base(name, typeName, TSerialTypeKind::String, set != nullptr);
        p.GetString = [get](void* o) { return std::string((static_cast<C*>(static_cast<T*>(o))->*get)()); };
        if (set)
            p.SetString = [set](void* o, const std::string& v) {
                (static_cast<C*>(static_cast<T*>(o))->*set)(v);
            };
        FInfo.Properties.push_back(std::move(p));
        return *this;
    }

    // A part the object owns for its life: walked, never replaced.
    TSerialClassBuilder& Object(const std::string& name, const std::string& typeName,
                                std::function<TSerialObject(T&)> get) {
        TSerialProperty p = Base(name, typeName, TSerialTypeKind::Class, true);
        p.GetClass = [get](void* o) {
            TSerialClassValue v;
            v.Object = get(*static_cast<T*>(o));
            v.Kind = v.Object ? TSerialClassValue::TKind::Object : TSerialClassValue::TKind::Nil;
            return v;
        };
        FInfo.Properties.push_back(std::move(p));
        return *this;
    }

    TSerialClassBuilder& Property(TSerialProperty p) {
        FInfo.Properties.push_back(std::move(p));
        return *this;
    }

    TSerialClassBuilder& Field(const std::string& name,
                               std::function<std::vector<TSerialObject>(T&)> elements) {
        TSerialField f;
        f.Name = name;
        f.Elements = [elements](void* o) { return elements(*static_cast<T*>(o)); };
        FInfo.Fields.push_back(std::move(f));
        return *this;
    }

    TSerialClassInfo Build() { return std::move(FInfo); }

  private:
    static TSerialProperty Base(const std::string& name, const std::string& typeName, TSerialTypeKind kind,
                                bool writable) {
        TSerialProperty p;
        p.Name = name;
        p.TypeName = typeName;
        p.Kind = kind;
        p.Writable = writable;
        return p;
    }

    TSerialClassInfo FInfo;
};
