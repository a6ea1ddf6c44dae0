// The traits behind records and named enums, shared by the JSON records
// (json_record.h) and the scene fields of the type registry.
//
//   struct Pad { float left = 0; float top = 0; };
//   QV_RECORD(Pad, left, top)                     // at namespace scope, after the struct
//   enum class ESoundType { Bgm, Narration };
//   QV_ENUM(ESoundType, Bgm, Narration)           // in the enum's own namespace
//   QV_ENUM_NAMES(ns::Mode, {"Local", ns::Mode::Local}, {"World", ns::Mode::World})
//                                                 // at global scope; names that differ
//                                                 // from the member spelling
//
// Both enum forms fill the one trait EnumNames<E>: whatever reads or writes enums by
// name (JSON records, scene fields) goes through EnumToName / EnumFromName.
// Header only, without the JSON library.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine::data {

template <class T> struct RecordTag {};
template <class T> struct EnumTag {};

template <class C, class M> struct Field {
  const char* name;
  M C::*member;
};
template <class C, class M> constexpr Field<C, M> MakeField(const char* name, M C::*member) { return {name, member}; }

template <class E> struct EnumName {
  std::string_view name;
  E value;
};

// The member names of an enum. QV_ENUM declares them next to the enum (found from
// the type); QV_ENUM_NAMES and hand-written specialisations define Get() directly.
template <class E> struct EnumNames {
  static std::span<const EnumName<E>> Get()
    requires requires { QvEnumNames(EnumTag<E>{}); }
  {
    static constexpr auto names = QvEnumNames(EnumTag<E>{});
    return names;
  }
};

template <class T> concept Record = std::is_class_v<T> && requires { QvRecordFields(RecordTag<T>{}); };
template <class T> concept NamedEnum = std::is_enum_v<T> && requires { EnumNames<T>::Get(); };

template <Record T> const char* RecordName() { return QvRecordName(RecordTag<T>{}); }
// The declared fields of a record, as a tuple of Field<T, M>.
template <Record T> auto RecordFields() { return QvRecordFields(RecordTag<T>{}); }

// The member name of an enum value; empty when the value has none.
template <NamedEnum E> std::string_view EnumToName(E value) {
  for (const auto& n : EnumNames<E>::Get())
    if (n.value == value) return n.name;
  return {};
}
template <NamedEnum E> std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& n : EnumNames<E>::Get())
    if (n.name == name) return n.value;
  return std::nullopt;
}

}  // namespace engine::data

// Expansion helpers: QV_DATA_FOR_EACH(m, T, a, b, c) gives m(T, a), m(T, b), m(T, c)
// for up to 256 names.
#define QV_DATA_PARENS ()
#define QV_DATA_EXPAND(...) QV_DATA_EXPAND4(QV_DATA_EXPAND4(QV_DATA_EXPAND4(QV_DATA_EXPAND4(__VA_ARGS__))))
#define QV_DATA_EXPAND4(...) QV_DATA_EXPAND3(QV_DATA_EXPAND3(QV_DATA_EXPAND3(QV_DATA_EXPAND3(__VA_ARGS__))))
#define QV_DATA_EXPAND3(...) QV_DATA_EXPAND2(QV_DATA_EXPAND2(QV_DATA_EXPAND2(QV_DATA_EXPAND2(__VA_ARGS__))))
#define QV_DATA_EXPAND2(...) QV_DATA_EXPAND1(QV_DATA_EXPAND1(QV_DATA_EXPAND1(QV_DATA_EXPAND1(__VA_ARGS__))))
#define QV_DATA_EXPAND1(...) __VA_ARGS__
#define QV_DATA_FOR_EACH(m, T, ...) __VA_OPT__(QV_DATA_EXPAND(QV_DATA_FOR_EACH_1(m, T, __VA_ARGS__)))
#define QV_DATA_FOR_EACH_1(m, T, a, ...) m(T, a) __VA_OPT__(, QV_DATA_FOR_EACH_AGAIN QV_DATA_PARENS(m, T, __VA_ARGS__))
#define QV_DATA_FOR_EACH_AGAIN() QV_DATA_FOR_EACH_1

#define QV_DATA_FIELD(T, f) ::engine::data::MakeField(#f, &T::f)
#define QV_DATA_ENUM_NAME(T, e) ::engine::data::EnumName<T>{#e, T::e}

#define QV_RECORD(Type, ...)                                                                  \
  inline const char* QvRecordName(::engine::data::RecordTag<Type>) { return #Type; }          \
  inline auto QvRecordFields(::engine::data::RecordTag<Type>) {                               \
    return std::make_tuple(QV_DATA_FOR_EACH(QV_DATA_FIELD, Type, __VA_ARGS__));               \
  }

#define QV_RECORD_DERIVED(Type, Base, ...)                                                    \
  inline const char* QvRecordName(::engine::data::RecordTag<Type>) { return #Type; }          \
  inline auto QvRecordFields(::engine::data::RecordTag<Type>) {                               \
    return std::tuple_cat(QvRecordFields(::engine::data::RecordTag<Base>{}),                  \
                          std::make_tuple(QV_DATA_FOR_EACH(QV_DATA_FIELD, Type, __VA_ARGS__))); \
  }

#define QV_ENUM(Type, ...) \
  constexpr auto QvEnumNames(::engine::data::EnumTag<Type>) { \
    return std::array{QV_DATA_FOR_EACH(QV_DATA_ENUM_NAME, Type, __VA_ARGS__)}; \
  }

// Names given one by one ({"name", value} pairs), at global scope.
#define QV_ENUM_NAMES(E, ...)                                              \
  template <>                                                              \
  struct engine::data::EnumNames<E> {                                      \
    static std::span<const ::engine::data::EnumName<E>> Get() {            \
      static const ::engine::data::EnumName<E> names[]{__VA_ARGS__};       \
      return names;                                                        \
    }                                                                      \
  }
