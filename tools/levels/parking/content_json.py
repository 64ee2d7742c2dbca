"""JSON laid out as the content files are: short arrays and small objects on one line."""
import json


def inline(value):
    return json.dumps(value, separators=(", ", ": "))


def layout(value, indent=0, width=110):
    """`value` as JSON text, two spaces an indent, each line kept within `width` characters where an
    object or array can be broken."""
    pad = "  " * indent
    text = inline(value)
    if len(text) + len(pad) <= width or not isinstance(value, (dict, list)):
        return text
    inner = "  " * (indent + 1)
    if isinstance(value, list):
        items = [inner + layout(v, indent + 1, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [f"{inner}{json.dumps(k)}: {layout(v, indent + 1, width)}" for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"
