// Two run reports side by side: every figure that differs, by its place in the report.
export function reportDifferences(desktop, page) {
  const out = [];
  const walk = (path, a, b) => {
    if (a && b && typeof a === 'object' && typeof b === 'object' && Array.isArray(a) === Array.isArray(b)) {
      const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
      for (const key of keys) walk(path ? `${path}.${key}` : key, a[key], b[key]);
      return;
    }
    if (JSON.stringify(a) !== JSON.stringify(b))
      out.push({ path, desktop: a === undefined ? 'absent' : a, page: b === undefined ? 'absent' : b });
  };
  walk('', desktop, page);
  return out;
}

// A report has the shape scripts read: frames, seed, scene, G, items, milestones and log.
export function reportShapeFaults(report) {
  const faults = [];
  for (const [key, kind] of [['frames', 'number'], ['G', 'object'], ['items', 'object'],
    ['milestones', 'object'], ['log', 'object']])
    if (typeof report[key] !== kind) faults.push(`"${key}" is not a ${kind}`);
  if (!Array.isArray(report.milestones)) faults.push('"milestones" is not a list');
  if (!Array.isArray(report.log)) faults.push('"log" is not a list');
  return faults;
}
