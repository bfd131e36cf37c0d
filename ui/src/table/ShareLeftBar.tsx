/** The share of the starting amount left: a bar (full above 100 %) with the core's figure over it. */
export function ShareLeftBar({ percent, text }: { percent: number; text: string }) {
  const width = Number.isFinite(percent) ? Math.min(100, Math.max(0, percent)) : 0;
  return (
    <div className="vuo-share-bar">
      <div className="vuo-share-bar__fill" style={{ width: `${width}%` }} />
      <span className="vuo-share-bar__text">{text}</span>
    </div>
  );
}
