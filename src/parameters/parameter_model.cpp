#include "parameters/parameter_model.h"

#include <stdexcept>

#include "parameters/field_table.h"

namespace {
template <typename Map>
auto& lookup(Map& m, std::string_view name)
{
    auto it = m.find(name);
    if (it == m.end())
        throw std::logic_error("no parameter variable " + std::string(name));
    return it->second;
}
}

ParameterModel::ParameterModel() : ParameterModel(allFieldTables()) {}

ParameterModel::ParameterModel(std::span<const FieldTable* const> tables)
{
    for (const FieldTable* t : tables) {
        for (const FieldSpec& f : t->fields) {
            if (f.kind == FieldKind::Text)
                texts_.emplace(f.var, QString());
            else
                numbers_.emplace(f.var, 0);
            if (f.loadedCopy)
                numbers_.emplace(f.loadedCopy, 0);
        }
        for (const char* n : t->numbers)
            numbers_.emplace(n, 0);
        for (const char* n : t->texts)
            texts_.emplace(n, QString());
    }
    for (const char* n : {ModelVar::SerialNumberRead, ModelVar::SerialNumberEdit,
                          ModelVar::SerialNumberBox})
        texts_.emplace(n, QString());
}

std::int64_t ParameterModel::value(std::string_view name) const { return lookup(numbers_, name); }
void ParameterModel::setValue(std::string_view name, std::int64_t v) { lookup(numbers_, name) = v; }
QString ParameterModel::text(std::string_view name) const { return lookup(texts_, name); }
void ParameterModel::setText(std::string_view name, const QString& t) { lookup(texts_, name) = t; }

bool ParameterModel::hasValue(std::string_view name) const { return numbers_.find(name) != numbers_.end(); }
bool ParameterModel::hasText(std::string_view name) const { return texts_.find(name) != texts_.end(); }

std::vector<std::string> ParameterModel::valueNames() const
{
    std::vector<std::string> r;
    for (const auto& [k, v] : numbers_)
        r.push_back(k);
    return r;
}

std::vector<std::string> ParameterModel::textNames() const
{
    std::vector<std::string> r;
    for (const auto& [k, v] : texts_)
        r.push_back(k);
    return r;
}
